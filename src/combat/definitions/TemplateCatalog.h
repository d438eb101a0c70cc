#pragma once
// The template names authored data may refer to, by kind. The scenes build a
// template for every name listed here; data that names anything else is an
// error when it loads.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"

namespace Character_Controller {

struct TemplateCatalog {
    std::vector<std::string> pickups;       // what zombies drop
    std::vector<std::string> environments;  // what a day places around its areas
    std::vector<std::string> effects;       // particles, impacts, ability effects
    std::vector<std::string> projectiles;   // the flying parts of bullets
    std::vector<std::string> props;         // what blasts leave behind: wrecks

    bool HasPickup(std::string_view n) const { return Contains(pickups, n); }
    bool HasEnvironment(std::string_view n) const { return Contains(environments, n); }
    bool HasEffect(std::string_view n) const { return Contains(effects, n); }
    bool HasProjectile(std::string_view n) const { return Contains(projectiles, n); }
    bool HasProp(std::string_view n) const { return Contains(props, n); }

    // Reads and checks assets/templates.json (names present, unique in their kind).
    bool Load(const std::filesystem::path& file, std::vector<engine::AssetError>& errors);

    template <class V>
    void Reflect(V& v) {
        v("pickups", pickups);
        v("environments", environments);
        v("effects", effects);
        v("projectiles", projectiles);
        v("props", props);
    }

private:
    static bool Contains(const std::vector<std::string>& list, std::string_view n);
};

}  // namespace Character_Controller
