#include "level/LevelLibrary.h"

#include <cmath>

#include "engine/core/AssetReader.h"
#include "engine/core/Json.h"

namespace Quellmarch {

using engine::AssetError;

namespace {

// An absent list and a null one both mean an empty list in the day format.
void DropNullLists(engine::json::Value& day) {
    auto drop = [](engine::json::Value& object, const char* key) {
        if (auto it = object.find(key); it != object.end() && it->is_null()) object.erase(it);
    };
    drop(day, "areas");
    auto areas = day.find("areas");
    if (areas == day.end() || !areas->is_array()) return;
    for (engine::json::Value& area : *areas) {
        if (!area.is_object()) continue;
        for (const char* key : {"enemies", "dropItems", "environments"}) drop(area, key);
    }
}

bool ReadDay(const std::filesystem::path& file, LevelScriptable& level, std::vector<AssetError>& errors) {
    std::string text;
    if (!engine::ReadAssetText(file, text, errors)) return false;
    const size_t before = errors.size();
    engine::json::ReadReport report;
    LevelScriptable tmp;
    std::string parseError;
    auto parsed = engine::json::Parse(text, &parseError);
    if (!parsed) {
        report.parseError = parseError.empty() ? "not valid JSON" : parseError;
    } else if (!parsed->is_object()) {
        report.parseError = "the document is not a JSON object";
    } else {
        DropNullLists(*parsed);
        engine::json::FromValue(*parsed, tmp, &report);
    }
    engine::ReportRead(file.string(), report, {"id", "mapSize", "startingPoint", "name"}, errors);
    if (errors.size() != before) return false;
    level = std::move(tmp);
    return true;
}

}  // namespace

// Counts of 0 or less spawn or place nothing and a drop on fewer than one
// zombie is ignored, so those are valid days; what has no meaning (a name
// that resolves to nothing, a size range no city can have) is refused.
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
        }
        for (size_t i = 0; i < area.dropItems.size(); ++i) {
            const DropItems& d = area.dropItems[i];
            const std::string f = at + ".dropItems[" + std::to_string(i) + "]";
            if (!catalog.HasPickup(d.item))
                errors.push_back({file, f + ".item", "names no pick-up template: \"" + d.item + "\""});
        }
        for (size_t i = 0; i < area.environments.size(); ++i) {
            const Environments& v = area.environments[i];
            const std::string f = at + ".environments[" + std::to_string(i) + "]";
            if (!catalog.HasEnvironment(v.item))
                errors.push_back({file, f + ".item", "names no environment template: \"" + v.item + "\""});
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
        if (!ReadDay(file, level, errors_)) continue;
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
