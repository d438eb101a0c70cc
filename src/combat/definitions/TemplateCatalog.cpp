/*
 * Loads the lists of template names and answers whether a name is in one of them. Load fills a
 * separate catalog and moves it over this one only after all five lists pass, so a failed load
 * leaves the current names as they were.
 */
#include "combat/definitions/TemplateCatalog.h"

#include <algorithm>
#include <set>

#include "engine/core/AssetReader.h"

namespace Character_Controller {

bool TemplateCatalog::Contains(const std::vector<std::string>& list, std::string_view n) {
    // An empty name is never found, whatever the list holds.
    return !n.empty() && std::find(list.begin(), list.end(), n) != list.end();
}

bool TemplateCatalog::Load(const std::filesystem::path& file, std::vector<engine::AssetError>& errors) {
    TemplateCatalog read;
    if (!engine::ReadAsset(file, read, errors, {"pickups", "environments", "effects", "projectiles", "props"})) return false;
    const size_t before = errors.size();
    auto check = [&](const char* kind, const std::vector<std::string>& list) {
        // The views point into the list's own strings, which stay unchanged while it is checked.
        std::set<std::string_view> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string field = std::string(kind) + "[" + std::to_string(i) + "]";
            if (list[i].empty())
                errors.push_back({file.string(), field, "is empty"});
            else if (!seen.insert(list[i]).second)
                errors.push_back({file.string(), field, "repeats " + list[i]});
        }
    };
    check("pickups", read.pickups);
    check("environments", read.environments);
    check("effects", read.effects);
    check("projectiles", read.projectiles);
    check("props", read.props);
    if (errors.size() != before) return false;
    *this = std::move(read);
    return true;
}

}  // namespace Character_Controller
