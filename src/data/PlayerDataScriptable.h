#pragma once
// The authored starting progress of a new player. Never changed: a new player
// gets a deep copy.

#include <memory>
#include <string>

#include "data/PlayerData.h"

namespace Quellmarch {

struct EquipmentScriptable;

struct PlayerDataScriptable {
    PlayerData playerData;

    template <class V>
    void Reflect(V& v) {
        v("playerData", playerData);
    }

    // "" when the record is a sound start for this equipment, else "<field>: <what is wrong>".
    std::string Validate(const EquipmentScriptable& equipment) const;
    static std::shared_ptr<const PlayerDataScriptable> LoadFromFile(const std::string& path,
                                                                    const EquipmentScriptable& equipment,
                                                                    std::string* error);
};

}  // namespace Quellmarch
