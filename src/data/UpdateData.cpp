/*
 * Works out a track's level, value and price from its authored numbers and the player's record.
 * The overloads taking a world find the live record through DataController and hand it to the ones
 * that work on plain data. Records are matched by item name, then by track name, and a missing
 * match at either step means the authored starting level.
 */
#include "data/UpdateData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/DataController.h"
#include "data/IEquipmentData.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"

namespace Quellmarch {

namespace {
// Converting NaN or an out-of-range float to int is undefined, so those cases are settled first.
// The upper bound is 2^31 because INT_MAX itself has no exact float.
int SaturatingTruncate(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
int NextLevel(int level) { return level < INT_MAX ? level + 1 : level; }
}  // namespace

int UpdateData::GetLevel(const IEquipmentData& item, const PlayerData& data) const {
    if (!data.equipmentSetData) return level;
    for (const EquipmentSetData& e : *data.equipmentSetData) {
        if (e.name != item.name()) continue;
        for (const UpdateSetData& u : e.updateData)
            if (u.name && *u.name == name) return u.level;
        // The first record with the item's name decides; later ones are not searched.
        return level;
    }
    return level;
}

// Level 1 gives the bare value: with value 10 and 2.5 per level, level 3 gives 15.
float UpdateData::ValueAtLevel(int currentLevel) const {
    // Through 64 bits so the lowest stored level cannot wrap; same float as L - 1.
    float steps = static_cast<float>(static_cast<int64_t>(currentLevel) - 1);
    return value + updatePerLevel * steps;
}

// With cost 100, factor 0.5 and level 2 the price is 0.5 * 300 + 200 = 350.
float UpdateData::RawUpgradeCostAtLevel(int currentLevel) const {
    int64_t l = currentLevel;
    int64_t c = updateLevelCost;
    float next = static_cast<float>((l + 1) * c);
    float now = static_cast<float>(l * c);
    return updateLevelCostMultiply * next + now;
}

int UpdateData::UpgradeCostAtLevel(int currentLevel) const {
    // A price is never negative, whatever the level or the authored factor:
    // paying it must not add coins.
    return std::max(0, SaturatingTruncate(RawUpgradeCostAtLevel(currentLevel)));
}

void UpdateData::RecordUpgrade(const IEquipmentData& item, PlayerData& data) const {
    if (!data.equipmentSetData) data.equipmentSetData.emplace();
    std::vector<EquipmentSetData>& sets = *data.equipmentSetData;
    for (EquipmentSetData& e : sets) {
        if (e.name != item.name()) continue;
        for (UpdateSetData& u : e.updateData) {
            if (u.name && *u.name == name) {
                u.level = NextLevel(u.level);
                return;
            }
        }
        // The first purchase of a track stores one above the authored start, so a track starting
        // at 1 is recorded as 2.
        e.updateData.push_back(UpdateSetData{name, NextLevel(level)});
        return;
    }
    sets.push_back(EquipmentSetData{item.name(), {UpdateSetData{name, NextLevel(level)}}});
}

int UpdateData::GetLevel(engine::World& world, const IEquipmentData& item) const {
    const Controllers::DataController* dc = Controllers::DataController::Instance(world);
    return dc ? GetLevel(item, dc->playerData) : level;
}

float UpdateData::GetValue(engine::World& world, const IEquipmentData& item) const {
    return ValueAtLevel(GetLevel(world, item));
}

int UpdateData::GetUpgradeCost(engine::World& world, const IEquipmentData& item) const {
    return UpgradeCostAtLevel(GetLevel(world, item));
}

void UpdateData::Upgrade(engine::World& world, const IEquipmentData& item) const {
    Controllers::DataController* dc = Controllers::DataController::Instance(world);
    if (!dc) {
        engine::Log::Error("Upgrade of " + item.name() + " " + name + " not recorded: no progress holder");
        return;
    }
    // Recorded before saving, so that the save includes the new level.
    RecordUpgrade(item, dc->playerData);
    dc->SavePlayerData();
}

}  // namespace Quellmarch
