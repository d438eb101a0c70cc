/*
 * Loads the asset libraries in the order in which they need each other and joins their errors into
 * one list; the armory comes last because it is loaded with the equipment, the catalog and the
 * characters.
 */
#include "level/LevelContent.h"

namespace Quellmarch {

bool LevelContent::Load(const std::filesystem::path& assetDir) {
    fileErrors_.clear();
    bool ok = catalog.Load(assetDir / "templates.json", fileErrors_);
    // The load stands left of && so that it runs even after an earlier failure, and one pass
    // collects the errors of every library reached.
    ok = palette.Load(assetDir / "materials.json", fileErrors_) && ok;
    ok = characters.Load(assetDir, catalog, palette) && ok;
    ok = levels.Load(assetDir, characters, catalog) && ok;
    const std::filesystem::path equipmentFile = assetDir / "data" / "EquipmentScriptable.json";
    std::string error;
    equipment = EquipmentScriptable::LoadFromFile(equipmentFile.string(), &error);
    if (!equipment) {
        const std::string prefix = equipmentFile.string() + ": ";
        // The entry stores the path in a field of its own, so it is cut from the message.
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        fileErrors_.push_back({equipmentFile.string(), "", error});
        ok = false;
    } else {
        ok = armory.Load(assetDir, *equipment, catalog, characters) && ok;
    }
    return ok;
}

std::vector<engine::AssetError> LevelContent::errors() const {
    std::vector<engine::AssetError> all = fileErrors_;
    all.insert(all.end(), characters.errors().begin(), characters.errors().end());
    all.insert(all.end(), levels.errors().begin(), levels.errors().end());
    all.insert(all.end(), armory.errors().begin(), armory.errors().end());
    return all;
}

}  // namespace Quellmarch
