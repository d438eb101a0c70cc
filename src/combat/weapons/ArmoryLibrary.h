#pragma once
// The authored handling of the equipment and the explosives, loaded from
// assets/weapons/ and checked against the equipment definitions, the
// template catalog and the bullet looks: every firearm, grenade and melee
// weapon of the equipment has its entry, every entry names an item that
// exists, and every template it names is one the scenes build.
//
//   firearms.json    {"firearms": [FirearmHandling...]}
//   grenades.json    {"grenades": [GrenadeTemplateAsset...], "areas": [EffectAreaAsset...]}
//   melee.json       {"melee": [MeleeHandling...]}
//   impacts.json     {"impacts": [SurfaceImpactAsset...]}
//   pickups.json     {"pickups": [PickupAsset...]}
//   explosives.json  {"barrels": [BarrelAsset...], "gasTanks": [GasTankAsset...]}

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "combat/definitions/CharacterLibrary.h"
#include "combat/definitions/TemplateCatalog.h"
#include "combat/effects/ProjectileEffectKind.h"
#include "combat/weapons/ArmoryAssets.h"
#include "combat/weapons/PickedItems.h"

namespace Quellmarch {
struct EquipmentScriptable;
}

namespace Character_Controller {

class ArmoryLibrary {
public:
    // Loads and checks everything; files with errors are left out. True when none.
    bool Load(const std::filesystem::path& assetDir, const Quellmarch::EquipmentScriptable& equipment,
              const TemplateCatalog& catalog, const CharacterLibrary& characters);

    const std::vector<FirearmHandling>& firearms() const { return firearms_; }
    const std::vector<GrenadeTemplateAsset>& grenades() const { return grenades_; }
    const std::vector<EffectAreaAsset>& areas() const { return areas_; }
    const std::vector<MeleeHandling>& melee() const { return melee_; }
    const std::vector<SurfaceImpactAsset>& impacts() const { return impacts_; }
    const std::vector<PickupAsset>& pickups() const { return pickups_; }
    const std::vector<BarrelAsset>& barrels() const { return barrels_; }
    const std::vector<GasTankAsset>& gasTanks() const { return gasTanks_; }
    const std::vector<engine::AssetError>& errors() const { return errors_; }

    const FirearmHandling* FindFirearm(std::string_view name) const;
    const GrenadeTemplateAsset* FindGrenade(std::string_view name) const;
    const EffectAreaAsset* FindArea(std::string_view name) const;
    const MeleeHandling* FindMelee(std::string_view name) const;
    const SurfaceImpactAsset* FindImpact(std::string_view name) const;
    const PickupAsset* FindPickup(std::string_view name) const;
    const BarrelAsset* FindBarrel(std::string_view name) const;
    const GasTankAsset* FindGasTank(std::string_view name) const;

    // Every template name the entries refer to, each once, in file order.
    std::vector<std::string> ReferencedTemplates() const;

    static std::optional<ProjectileEffectKind> ParseEffectKind(std::string_view name);
    static std::optional<ItemEffect> ParseItemEffect(std::string_view name);

private:
    std::vector<FirearmHandling> firearms_;
    std::vector<GrenadeTemplateAsset> grenades_;
    std::vector<EffectAreaAsset> areas_;
    std::vector<MeleeHandling> melee_;
    std::vector<SurfaceImpactAsset> impacts_;
    std::vector<PickupAsset> pickups_;
    std::vector<BarrelAsset> barrels_;
    std::vector<GasTankAsset> gasTanks_;
    std::vector<engine::AssetError> errors_;
};

}  // namespace Character_Controller
