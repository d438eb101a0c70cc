#pragma once
// One upgrade track of an equipment item: its value at level 1, what each
// level adds, how far it goes and what the next level costs. The player's
// bought levels live in the progress record under the item's and the track's
// names.

#include <string>

namespace engine {
class World;
}

namespace Quellmarch {

class IEquipmentData;
struct PlayerData;

struct UpdateData {
    std::string name;   // label in the shop and key of the stored level
    std::string image;  // sprite id of the icon
    float value = 0.0f;
    int level = 1;      // where a player who bought nothing starts
    int maxLevel = 1;
    float updatePerLevel = 0.0f;
    int updateLevelCost = 0;
    float updateLevelCostMultiply = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("image", image);
        v("value", value);
        v("level", level);
        v("maxLevel", maxLevel);
        v("updatePerLevel", updatePerLevel);
        v("updateLevelCost", updateLevelCost);
        v("updateLevelCostMultiply", updateLevelCostMultiply);
    }

    // On the live progress of DataController; without one, as for a player who
    // bought nothing.
    int GetLevel(engine::World& world, const IEquipmentData& item) const;
    float GetValue(engine::World& world, const IEquipmentData& item) const;
    int GetUpgradeCost(engine::World& world, const IEquipmentData& item) const;
    // One more level, then the progress is saved. Checks neither maxLevel nor coins.
    void Upgrade(engine::World& world, const IEquipmentData& item) const;

    // The same rules on a given record.
    int GetLevel(const IEquipmentData& item, const PlayerData& data) const;
    void RecordUpgrade(const IEquipmentData& item, PlayerData& data) const;
    float ValueAtLevel(int currentLevel) const;
    int UpgradeCostAtLevel(int currentLevel) const;
    // The price before truncation; computed in 64 bits so large costs cannot wrap.
    float RawUpgradeCostAtLevel(int currentLevel) const;
};

}  // namespace Quellmarch
