/*
 * Loads the equipment asset, refuses it if a rule is broken, and looks items up by name.
 * LoadFromFile reads the file and runs Validate, which passes every item of the three lists
 * through CheckItem and, from there, each of its four tracks through CheckTrack. Faults gather in
 * one list, and a single one of them becomes the error text. The lookups scan the lists in order
 * and rely on Validate having made names unique.
 */
#include "data/EquipmentScriptable.h"

#include <cmath>
#include <map>
#include <optional>

#include "data/AssetFile.h"

namespace Quellmarch {

namespace {

// Far above any authored track; keeps level arithmetic well inside 32 bits.
constexpr int kMaxTrackLevel = 10000;

std::string Num(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The first fault of one upgrade track; later checks need the earlier ones.
std::optional<engine::AssetError> CheckTrack(const UpdateData& t, const std::string& file, const std::string& path) {
    auto fault = [&](const std::string& member, std::string message) {
        return engine::AssetError{file, path + "." + member, std::move(message)};
    };
    if (t.name.empty()) return fault("name", "empty");
    if (t.image.empty()) return fault("image", "empty");
    if (!std::isfinite(t.value)) return fault("value", "not a finite number");
    if (!std::isfinite(t.updatePerLevel)) return fault("updatePerLevel", "not a finite number");
    if (t.level < 1) return fault("level", std::to_string(t.level) + " is below 1");
    if (t.maxLevel < t.level)
        return fault("maxLevel", std::to_string(t.maxLevel) + " is below level " + std::to_string(t.level));
    if (t.maxLevel > kMaxTrackLevel)
        return fault("maxLevel", std::to_string(t.maxLevel) + " is above " + std::to_string(kMaxTrackLevel));
    // Finite parts can still overflow once combined, so the value at the top level is tested as
    // well.
    if (!std::isfinite(t.ValueAtLevel(t.maxLevel)))
        return fault("updatePerLevel", "the value at level " + std::to_string(t.maxLevel) + " is not finite");
    if (t.updateLevelCost < 0) return fault("updateLevelCost", std::to_string(t.updateLevelCost) + " is negative");
    // The finite test is needed beside the sign test, because NaN compares false with 0 and would
    // slip through.
    if (!std::isfinite(t.updateLevelCostMultiply) || t.updateLevelCostMultiply < 0.0f)
        return fault("updateLevelCostMultiply", Num(t.updateLevelCostMultiply) + " must be 0 or more");
    // The price grows with the level, so the highest level has the highest price.
    float top = t.RawUpgradeCostAtLevel(t.maxLevel);
    // The limit is 2 to the power 31, which a float holds exactly, while 2147483647 would round up
    // to it. Writing the test as a negated "less than" also refuses NaN.
    if (!(top < 2147483648.0f))
        return fault("updateLevelCost",
                     "the price at level " + std::to_string(t.maxLevel) + " (" + Num(top) + ") does not fit in 32 bits");
    return std::nullopt;
}

// Adds every fault of one item instead of stopping at the first. names maps each name to the path
// that first used it and is shared between calls, so a grenades[2] named like weapons[0] is
// reported at grenades[2] with weapons[0] as the holder.
template <class T>
void CheckItem(const T& item, const std::string& file, const std::string& path, const char* const trackNames[4],
               std::map<std::string, std::string>& names, std::vector<engine::AssetError>& errors) {
    auto fault = [&](const std::string& member, std::string message) {
        errors.push_back({file, path + "." + member, std::move(message)});
    };
    if (item._name.empty()) {
        fault("_name", "empty");
    } else if (auto [it, fresh] = names.emplace(item._name, path); !fresh) {
        fault("_name", "\"" + item._name + "\" is already the name of " + it->second);
    }
    if (item._image.empty()) fault("_image", "empty");
    if (item._visibleAfterLevel < 0) fault("_visibleAfterLevel", std::to_string(item._visibleAfterLevel) + " is negative");
    auto tracks = item.updateData();
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (auto e = CheckTrack(tracks[i], file, path + "." + trackNames[i])) errors.push_back(std::move(*e));
        // Saved upgrades find their track by name, so two tracks of one item may not share one.
        // Empty names are left out here because CheckTrack has already reported them.
        for (size_t j = 0; j < i; ++j)
            if (tracks[j].name == tracks[i].name && !tracks[i].name.empty())
                fault(std::string(trackNames[i]) + ".name",
                      "\"" + tracks[i].name + "\" is already the name of track " + trackNames[j]);
    }
}

// The result points into the list itself, so it is valid only while that list lives unchanged.
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& i : items)
        if (i._name == name) return &i;
    return nullptr;
}

}  // namespace

const WeaponData* EquipmentScriptable::FindWeapon(std::string_view name) const { return FindByName(weapons, name); }
const GrenadeDate* EquipmentScriptable::FindGrenade(std::string_view name) const { return FindByName(grenades, name); }
const MeleeWeaponData* EquipmentScriptable::FindMeleeWeapon(std::string_view name) const {
    return FindByName(meleeWeapons, name);
}

const IEquipmentData* EquipmentScriptable::FindItem(std::string_view name) const {
    if (const IEquipmentData* w = FindWeapon(name)) return w;
    if (const IEquipmentData* g = FindGrenade(name)) return g;
    return FindMeleeWeapon(name);
}

void EquipmentScriptable::Validate(const std::string& file, std::vector<engine::AssetError>& errors) const {
    // Entry i labels element i of that kind's updateData(), so both orders must change together or
    // faults name the wrong track.
    static const char* const kWeaponTracks[4] = {"damage", "reloadSpeed", "totalBullets", "magazineSize"};
    static const char* const kGrenadeTracks[4] = {"damage", "radius", "count", "effectedTime"};
    static const char* const kMeleeTracks[4] = {"damage", "range", "speed", "bleedEffect"};
    // Stored upgrade levels are keyed by item name alone, across all three kinds.
    std::map<std::string, std::string> names;
    for (size_t i = 0; i < weapons.size(); ++i) {
        std::string path = "weapons[" + std::to_string(i) + "]";
        CheckItem(weapons[i], file, path, kWeaponTracks, names, errors);
        // The progress check accepts exactly 1 for the primary slot and 0 for the secondary, so a
        // firearm with another value would fit neither.
        if (weapons[i].isPrimary != 0 && weapons[i].isPrimary != 1)
            errors.push_back({file, path + ".isPrimary", std::to_string(weapons[i].isPrimary) + " is neither 0 nor 1"});
    }
    for (size_t i = 0; i < grenades.size(); ++i)
        CheckItem(grenades[i], file, "grenades[" + std::to_string(i) + "]", kGrenadeTracks, names, errors);
    for (size_t i = 0; i < meleeWeapons.size(); ++i)
        CheckItem(meleeWeapons[i], file, "meleeWeapons[" + std::to_string(i) + "]", kMeleeTracks, names, errors);
}

std::shared_ptr<const EquipmentScriptable> EquipmentScriptable::LoadFromFile(const std::string& path,
                                                                             std::string* error) {
    auto equipment = std::make_shared<EquipmentScriptable>();
    if (!AssetFile::Read(path, *equipment, error)) return nullptr;
    std::vector<engine::AssetError> errors;
    equipment->Validate(path, errors);
    if (!errors.empty()) {
        AssetFile::Fail(error, engine::FirstAssetError(errors));
        return nullptr;
    }
    return equipment;
}

}  // namespace Quellmarch
