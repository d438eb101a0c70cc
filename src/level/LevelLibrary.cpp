/*
 * Turns the levels folder into an ordered list of days, or into a list of errors. Load sorts the
 * files by the number in their names, then passes each one through ReadDay for its JSON form and
 * Validate for its references and ranges. All steps append to one shared error list and carry on
 * after a bad day, so a single run reports the problems of every day. Only an empty error list at
 * the end lets the collected days become visible.
 */
#include "level/LevelLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetReader.h"
#include "engine/core/Json.h"

namespace Quellmarch {

using engine::AssetError;

namespace {

// Bounds of what a day can use. A city past this size takes minutes and
// gigabytes to build; the counts keep every sum of them far inside 32 bits.
constexpr float kMaxCitySize = 64.0f;
constexpr int32_t kMaxStartingPoint = 1000;
constexpr size_t kMaxAreas = 100;
constexpr int32_t kMaxZombiesInGroup = 500;
constexpr int32_t kMaxItemsInArea = 100;

std::string AboveMost(int32_t value, int32_t max) {
    return "is " + std::to_string(value) + ", above the most a day can use (" + std::to_string(max) + ")";
}

// The day number a file name gives ("day07.json" is day 7), or 0.
int DayNumber(const std::string& fileName) {
    // The name must be longer than prefix and suffix together (8 characters), which leaves at
    // least one digit between them.
    const std::string prefix = "day", suffix = ".json";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    // Six digits at most keep std::stoi within int, so it cannot throw. "day0.json" passes here
    // but yields 0, which Load treats as not a day file.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

std::string DayFileName(int number) {
    std::string n = std::to_string(number);
    // Pads to two digits and never cuts: 3 gives day03.json, 12 gives day12.json, 100 gives
    // day100.json.
    return "day" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n + ".json";
}

// An absent list and a null one both mean an empty list in the day format.
void DropNullLists(engine::json::Value& day) {
    // Erasing the key makes a null list look absent to the typed read that follows. Other null
    // values stay in place.
    auto drop = [](engine::json::Value& object, const char* key) {
        if (auto it = object.find(key); it != object.end() && it->is_null()) object.erase(it);
    };
    drop(day, "areas");
    auto areas = day.find("areas");
    // A value of the wrong type is left as it is for FromValue to deal with; the same goes for an
    // area that is not an object.
    if (areas == day.end() || !areas->is_array()) return;
    for (engine::json::Value& area : *areas) {
        if (!area.is_object()) continue;
        for (const char* key : {"enemies", "dropItems", "environments"}) drop(area, key);
    }
}

// Fills level only on success; on failure it returns false and level keeps its old value.
bool ReadDay(const std::filesystem::path& file, LevelScriptable& level, std::vector<AssetError>& errors) {
    std::string text;
    if (!engine::ReadAssetText(file, text, errors)) return false;
    // The list may already hold errors of earlier days, so failure shows as growth of the list,
    // not as a list that isn't empty.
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
    const std::string sizes = "must be a city size from 1 to " + std::to_string(static_cast<int>(kMaxCitySize)) + " cells";
    // The finite check is needed because NaN fails both comparisons and would pass as a valid
    // size. The lower bound of 1 matters since Configure truncates: 0.9 would become a city of 0
    // cells.
    if (!std::isfinite(level.mapSize.x) || level.mapSize.x < 1.0f || level.mapSize.x > kMaxCitySize)
        errors.push_back({file, "mapSize.x", sizes});
    // No lower bound of its own is needed: y may not be below x, and x must be at least 1. A y of
    // 64.5 is refused even though it would truncate to 64.
    if (!std::isfinite(level.mapSize.y) || level.mapSize.y > kMaxCitySize)
        errors.push_back({file, "mapSize.y", sizes});
    else if (level.mapSize.y < level.mapSize.x)
        errors.push_back({file, "mapSize.y", "is below mapSize.x"});
    if (level.startingPoint < 0) errors.push_back({file, "startingPoint", "is negative"});
    // With both limits met, RequiredPathLength is at most 1000 + 1 + 100 = 1101.
    if (level.startingPoint > kMaxStartingPoint)
        errors.push_back({file, "startingPoint", AboveMost(level.startingPoint, kMaxStartingPoint)});
    if (level.areas.empty()) errors.push_back({file, "areas", "the day has no area"});
    if (level.areas.size() > kMaxAreas)
        errors.push_back({file, "areas", "has " + std::to_string(level.areas.size()) + " areas, more than " +
                                             std::to_string(kMaxAreas)});
    for (size_t a = 0; a < level.areas.size(); ++a) {
        const Area& area = level.areas[a];
        // Indexes count from 0, so the third enemy group of the first area is reported as
        // areas[0].enemies[2].
        const std::string at = "areas[" + std::to_string(a) + "]";
        for (size_t i = 0; i < area.enemies.size(); ++i) {
            const Enemies& e = area.enemies[i];
            const std::string f = at + ".enemies[" + std::to_string(i) + "]";
            if (!characters.FindZombie(e.zombie))
                errors.push_back({file, f + ".zombie", "names no zombie kind: \"" + e.zombie + "\""});
            if (e.numberOfZombiesInArea > kMaxZombiesInGroup)
                errors.push_back(
                    {file, f + ".numberOfZombiesInArea", AboveMost(e.numberOfZombiesInArea, kMaxZombiesInGroup)});
        }
        for (size_t i = 0; i < area.dropItems.size(); ++i) {
            const DropItems& d = area.dropItems[i];
            const std::string f = at + ".dropItems[" + std::to_string(i) + "]";
            if (!catalog.HasPickup(d.item))
                errors.push_back({file, f + ".item", "names no pick-up template: \"" + d.item + "\""});
            if (d.itemDropInArea > kMaxItemsInArea)
                errors.push_back({file, f + ".itemDropInArea", AboveMost(d.itemDropInArea, kMaxItemsInArea)});
        }
        for (size_t i = 0; i < area.environments.size(); ++i) {
            const Environments& v = area.environments[i];
            const std::string f = at + ".environments[" + std::to_string(i) + "]";
            if (!catalog.HasEnvironment(v.item))
                errors.push_back({file, f + ".item", "names no environment template: \"" + v.item + "\""});
            if (v.itemPlacedInArea > kMaxItemsInArea)
                errors.push_back({file, f + ".itemPlacedInArea", AboveMost(v.itemPlacedInArea, kMaxItemsInArea)});
        }
    }
}

bool LevelLibrary::Load(const std::filesystem::path& assetDir, const Character_Controller::CharacterLibrary& characters,
                        const Character_Controller::TemplateCatalog& catalog) {
    // Cleared up front, so a failed load leaves no days from an earlier one, only the new errors.
    levels_.clear();
    files_.clear();
    errors_.clear();
    std::vector<LevelScriptable> levels;
    std::vector<std::string> files;
    // Days count by their file names: a gap would move every later day up by one.
    std::vector<std::pair<int, std::filesystem::path>> days;
    for (const auto& file : engine::ListAssetFiles(assetDir / "levels", errors_)) {
        const int number = DayNumber(file.filename().string());
        if (number == 0)
            errors_.push_back({file.string(), "", "is not a day file: days are named day01.json, day02.json, ..."});
        else
            days.emplace_back(number, file);
    }
    // Sorting by number puts day10 after day9, which text order would not. The stable sort keeps
    // files with equal numbers, such as day7.json and day07.json, in listing order, so the first
    // listed is the one read.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int expected = 1;
    for (const auto& [number, file] : days) {
        // In sorted order a number below expected can only be one already met.
        if (number < expected) {
            errors_.push_back({file.string(), "", "repeats day " + std::to_string(number)});
            continue;
        }
        // One error covers a whole gap: with days 1, 2 and 5, only day03.json is named, as missing
        // before day 5, and 6 is expected next.
        if (number > expected)
            errors_.push_back({(assetDir / "levels" / DayFileName(expected)).string(), "",
                               "is missing (before " + file.filename().string() +
                                   "): days must follow one another from day01.json"});
        // Advanced before reading, so a day that fails to read isn't reported as missing too.
        expected = number + 1;
        LevelScriptable level;
        if (!ReadDay(file, level, errors_)) continue;
        Validate(level, file.string(), characters, catalog, errors_);
        // Added even if Validate found errors, since the check after the loop then drops the whole
        // list.
        levels.push_back(std::move(level));
        files.push_back(file.string());
    }
    // Reported only when no other error already explains the empty result.
    if (levels.empty() && errors_.empty()) errors_.push_back({(assetDir / "levels").string(), "", "holds no day"});
    if (!errors_.empty()) return false;
    // Both lists were filled in step, so files_[i] is the source of levels_[i], which is day i +
    // 1.
    levels_ = std::move(levels);
    files_ = std::move(files);
    return true;
}

}  // namespace Quellmarch
