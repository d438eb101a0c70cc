#include "level/LevelLibrary.h"

#include <cmath>

#include "engine/core/AssetReader.h"

namespace Quellmarch {

using engine::AssetError;

void LevelLibrary::Validate(const LevelScriptable& level, const std::string& file,
                            const Character_Controller::CharacterLibrary& characters,
                            const Character_Controller::TemplateCatalog& catalog, std::vector<engine::AssetError>& errors) {
    if (level.name.empty()) errors.push_back({file, "name", "is empty"});
    if (!std::isfinite(level.mapSize.x) || level.mapSize.x < 1.0f)
        errors.push_back({file, "mapSize.x", "must be a city size of at least 1 cell"});
    if (!std::isfinite(level.mapSize.y) || level.mapSize.y < level.mapSize.x)
        errors.push_back({file, "mapSize.y", "is below mapSize.x"});
    if (level.startingPoint < 0) errors.push_back({file, "startingPoint", "is negative"});
    if (level.areas.empty()) errors.push_back({file, "areas", "the day has no area"});
    for (size_t a = 0; a < level.areas.size(); ++a) {
        const Area& area = level.areas[a];
        const std::string at = "areas[" + std::to_string(a) + "]";
        for (size_t i = 0; i < area.enemies.size(); ++i) {
            const Enemies& e = area.enemies[i];
            const std::string f = at + ".enemies[" + std::to_string(i) + "]";
            if (!characters.FindZombie(e.zombie))
                errors.push_back({file, f + ".zombie", "names no zombie kind: \"" + e.zombie + "\""});
            if (e.numberOfZombiesInArea < 0) errors.push_back({file, f + ".numberOfZombiesInArea", "is negative"});
        }
        for (size_t i = 0; i < area.dropItems.size(); ++i) {
            const DropItems& d = area.dropItems[i];
            const std::string f = at + ".dropItems[" + std::to_string(i) + "]";
            if (!catalog.HasPickup(d.item))
                errors.push_back({file, f + ".item", "names no pick-up template: \"" + d.item + "\""});
            if (d.itemDropInArea < 1) errors.push_back({file, f + ".itemDropInArea", "must be at least 1"});
        }
        for (size_t i = 0; i < area.environments.size(); ++i) {
            const Environments& v = area.environments[i];
            const std::string f = at + ".environments[" + std::to_string(i) + "]";
            if (!catalog.HasEnvironment(v.item))
                errors.push_back({file, f + ".item", "names no environment template: \"" + v.item + "\""});
            if (v.itemPlacedInArea < 0) errors.push_back({file, f + ".itemPlacedInArea", "is negative"});
        }
    }
}

bool LevelLibrary::Load(const std::filesystem::path& assetDir, const Character_Controller::CharacterLibrary& characters,
                        const Character_Controller::TemplateCatalog& catalog) {
    levels_.clear();
    files_.clear();
    errors_.clear();
    std::vector<LevelScriptable> levels;
    std::vector<std::string> files;
    for (const auto& file : engine::ListAssetFiles(assetDir / "levels", errors_)) {
        LevelScriptable level;
        if (!engine::ReadAsset(file, level, errors_, {"id", "mapSize", "startingPoint", "name", "areas"}))
            continue;
        Validate(level, file.string(), characters, catalog, errors_);
        levels.push_back(std::move(level));
        files.push_back(file.string());
    }
    if (levels.empty() && errors_.empty()) errors_.push_back({(assetDir / "levels").string(), "", "holds no day"});
    if (!errors_.empty()) return false;
    levels_ = std::move(levels);
    files_ = std::move(files);
    return true;
}

}  // namespace Quellmarch
