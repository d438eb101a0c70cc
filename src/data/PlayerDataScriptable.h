#pragma once
// The authored starting progress of a new player. Never changed: a new player
// gets a deep copy.

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "engine/core/AssetError.h"

namespace Quellmarch {

struct EquipmentScriptable;

struct PlayerDataScriptable {
    PlayerData playerData;

    template <class V>
    void Reflect(V& v) {
        v("playerData", playerData);
    }

    // Adds to errors every way the record is no sound start for this equipment.
    void Validate(const EquipmentScriptable& equipment, const std::string& file,
                  std::vector<engine::AssetError>& errors) const;
    static std::shared_ptr<const PlayerDataScriptable> LoadFromFile(const std::string& path,
                                                                    const EquipmentScriptable& equipment,
                                                                    std::string* error);
};

}  // namespace Quellmarch
