#pragma once
// The authored character definitions: every zombie kind (assets/zombies/*.json,
// named by file stem, in file-name order), the champion
// (assets/champion.json) and the bullet looks (assets/projectiles/*.json).
// Template names are checked against the catalog, skin colours resolved
// through the material palette.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "combat/definitions/ChampionScriptable.h"
#include "combat/definitions/MaterialPalette.h"
#include "combat/definitions/ProjectileScriptable.h"
#include "combat/definitions/TemplateCatalog.h"
#include "combat/definitions/ZombieScriptable.h"

namespace Character_Controller {

class CharacterLibrary {
public:
    // Loads and checks everything under assetDir against the catalog. Files
    // with errors are left out; the errors say what and where. True when none.
    bool Load(const std::filesystem::path& assetDir, const TemplateCatalog& catalog, const MaterialPalette& palette);

    const std::vector<ZombieScriptable>& zombies() const { return zombies_; }
    const std::vector<std::string>& zombieIds() const { return zombieIds_; }
    const ZombieScriptable* FindZombie(std::string_view id) const;
    const ChampionScriptable& champion() const { return champion_; }
    const std::vector<ProjectileScriptable>& projectiles() const { return projectiles_; }
    const std::vector<std::string>& projectileIds() const { return projectileIds_; }
    const ProjectileScriptable* FindProjectile(std::string_view id) const;
    const std::vector<engine::AssetError>& errors() const { return errors_; }

    // The checks of one record beyond its JSON form.
    static void Validate(const ZombieScriptable& z, const std::string& file, const TemplateCatalog& catalog,
                         const MaterialPalette& palette, std::vector<engine::AssetError>& errors);
    static void Validate(const ChampionScriptable& c, const std::string& file, std::vector<engine::AssetError>& errors);
    static void Validate(const ProjectileScriptable& p, const std::string& file, const TemplateCatalog& catalog,
                         std::vector<engine::AssetError>& errors);

private:
    std::vector<ZombieScriptable> zombies_;
    std::vector<std::string> zombieIds_;
    ChampionScriptable champion_;
    std::vector<ProjectileScriptable> projectiles_;
    std::vector<std::string> projectileIds_;
    std::vector<engine::AssetError> errors_;
};

}  // namespace Character_Controller
