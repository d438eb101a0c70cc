#pragma once
// Everything the game remembers about the player between runs. The member
// order is the order of the stored document.

#include <optional>
#include <vector>

#include "data/EquipmentSetData.h"
#include "data/PlayerSetData.h"

namespace Quellmarch {

struct PlayerData {
    int gameLevel = 1;      // days 1 to gameLevel are open
    int playerLevel = 1;
    int levelProgress = 0;  // towards playerLevel * 200
    int coins = 0;
    std::optional<PlayerSetData> playerSet;
    std::optional<std::vector<EquipmentSetData>> equipmentSetData;

    template <class V>
    void Reflect(V& v) {
        v("gameLevel", gameLevel);
        v("playerLevel", playerLevel);
        v("levelProgress", levelProgress);
        v("coins", coins);
        v("playerSet", playerSet);
        v("equipmentSetData", equipmentSetData);
    }
    bool operator==(const PlayerData&) const = default;
};

}  // namespace Quellmarch
