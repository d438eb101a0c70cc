/*
 * Loads the starting progress and checks it against the equipment definitions. LoadFromFile reads
 * the record and runs Validate, which tests the plain numbers, then the chosen items, then the
 * bought upgrade levels, collecting faults as it goes. The equipment must be loaded and validated
 * beforehand, since names are resolved through it, and it is used only during the call.
 */
#include "data/PlayerDataScriptable.h"

#include "data/AssetFile.h"
#include "data/EquipmentScriptable.h"

namespace Quellmarch {

namespace {

// The caller works out found, so one helper serves all four slots. A slot that is not Chosen
// passes, and the slot is dereferenced only after Chosen has accepted it.
void CheckSlot(const std::optional<std::string>& slot, const char* field, bool found, const std::string& file,
               std::vector<engine::AssetError>& errors) {
    if (!PlayerSetData::Chosen(slot) || found) return;
    errors.push_back({file, std::string("playerData.playerSet.") + field, "no such item \"" + *slot + "\""});
}

}  // namespace

void PlayerDataScriptable::Validate(const EquipmentScriptable& equipment, const std::string& file,
                                    std::vector<engine::AssetError>& errors) const {
    const PlayerData& p = playerData;
    auto fault = [&](const std::string& field, std::string message) {
        errors.push_back({file, field, std::move(message)});
    };
    // Only the lower bound is tested here; the upper one depends on the number of days, which
    // InstallDataController knows.
    if (p.gameLevel < 1) fault("playerData.gameLevel", std::to_string(p.gameLevel) + " is below 1");
    if (p.playerLevel < 1) fault("playerData.playerLevel", std::to_string(p.playerLevel) + " is below 1");
    if (p.levelProgress < 0) fault("playerData.levelProgress", std::to_string(p.levelProgress) + " is negative");
    if (p.coins < 0) fault("playerData.coins", std::to_string(p.coins) + " is negative");
    if (p.playerSet) {
        const PlayerSetData& s = *p.playerSet;
        const WeaponData* primary = equipment.FindWeapon(PlayerSetData::Name(s.primaryWeaponName));
        const WeaponData* secondary = equipment.FindWeapon(PlayerSetData::Name(s.secondaryWeaponName));
        // A firearm that exists but belongs in the other slot counts as not found, so it gets the
        // same message as an unknown name.
        CheckSlot(s.primaryWeaponName, "primaryWeaponName", primary && primary->isPrimary == 1, file, errors);
        CheckSlot(s.secondaryWeaponName, "secondaryWeaponName", secondary && secondary->isPrimary == 0, file, errors);
        CheckSlot(s.meleeWeaponName, "meleeWeaponName",
                  equipment.FindMeleeWeapon(PlayerSetData::Name(s.meleeWeaponName)) != nullptr, file, errors);
        CheckSlot(s.grenadeName, "grenadeName", equipment.FindGrenade(PlayerSetData::Name(s.grenadeName)) != nullptr,
                  file, errors);
    }
    if (p.equipmentSetData) {
        for (size_t i = 0; i < p.equipmentSetData->size(); ++i) {
            const EquipmentSetData& e = (*p.equipmentSetData)[i];
            std::string path = "playerData.equipmentSetData[" + std::to_string(i) + "]";
            const IEquipmentData* item = equipment.FindItem(e.name);
            if (!item) {
                fault(path + ".name", "no such item \"" + e.name + "\"");
                // Without the item there are no tracks to compare with, so its upgrade entries are
                // skipped.
                continue;
            }
            // A local copy that must outlive the track pointer taken from it below.
            auto tracks = item->updateData();
            for (size_t j = 0; j < e.updateData.size(); ++j) {
                const UpdateSetData& u = e.updateData[j];
                std::string up = path + ".updateData[" + std::to_string(j) + "]";
                const UpdateData* track = nullptr;
                // Track names within a validated item are unique, so at most one matches. An entry
                // without a name matches none and is reported with an empty one.
                for (const UpdateData& t : tracks)
                    if (u.name && t.name == *u.name) track = &t;
                // A stored level must lie above the authored one and not past the maximum: for a
                // track with level 1 and maxLevel 5, 2 to 5 pass while 1 and 6 are faults.
                if (!track)
                    fault(up + ".name", "\"" + u.name.value_or("") + "\" is no track of " + e.name);
                else if (u.level <= track->level || u.level > track->maxLevel)
                    fault(up + ".level", std::to_string(u.level) + " is outside " + std::to_string(track->level + 1) +
                                             ".." + std::to_string(track->maxLevel));
            }
        }
    }
}

std::shared_ptr<const PlayerDataScriptable> PlayerDataScriptable::LoadFromFile(const std::string& path,
                                                                               const EquipmentScriptable& equipment,
                                                                               std::string* error) {
    auto start = std::make_shared<PlayerDataScriptable>();
    if (!AssetFile::Read(path, *start, error)) return nullptr;
    std::vector<engine::AssetError> errors;
    start->Validate(equipment, path, errors);
    if (!errors.empty()) {
        AssetFile::Fail(error, engine::FirstAssetError(errors));
        return nullptr;
    }
    return start;
}

}  // namespace Quellmarch
