#pragma once
// Everything a day is made of, loaded together from one asset folder: the
// template catalog, the material palette, the character definitions, the
// equipment with its handling and the days.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/AssetError.h"
#include "combat/definitions/CharacterLibrary.h"
#include "combat/definitions/MaterialPalette.h"
#include "combat/definitions/TemplateCatalog.h"
#include "combat/weapons/ArmoryLibrary.h"
#include "data/EquipmentScriptable.h"
#include "level/LevelLibrary.h"

namespace Quellmarch {

struct LevelContent {
    Character_Controller::TemplateCatalog catalog;
    Character_Controller::MaterialPalette palette;
    Character_Controller::CharacterLibrary characters;
    std::shared_ptr<const EquipmentScriptable> equipment;  // assets/data/EquipmentScriptable.json
    Character_Controller::ArmoryLibrary armory;
    LevelLibrary levels;

    // True when everything loaded without an error; errors() lists them all.
    bool Load(const std::filesystem::path& assetDir);
    std::vector<engine::AssetError> errors() const;

private:
    std::vector<engine::AssetError> fileErrors_;
};

}  // namespace Quellmarch
