#pragma once
// The player's equipment objects, built from the authored handling: a
// firearm per firearm definition (named as the definition), a melee object
// per melee definition, a grenade template per grenade kind, and the thrower
// with its aim target and preview line.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/TemplateLibrary.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace Character_Controller {
class Artillery;
class ArtilleryProjectile;
class MeleeWeapon;
class Weapon;
}  // namespace Character_Controller

namespace Quellmarch::Scenes {

// One firearm named as its definition, under holder, from its authored
// handling: "Model", "ProjectileSpawnPosition", "Muzzle", "MagazinePosition"
// with its "Magazine", "HandHolder" and "HandPick", an audio source and the
// bullet of its look. The player template adds the crosshair and the clips.
engine::GameObject* BuildFirearm(engine::World& world, engine::Transform& holder, const WeaponData& definition,
                                 const TemplateLibrary& library);
// One melee weapon in hand, named as its definition.
engine::GameObject* BuildMeleeWeapon(engine::World& world, engine::Transform& hand, const MeleeWeaponData& definition,
                                     const TemplateLibrary& library);
// One grenade template (its record, never flown itself) named as its definition.
engine::GameObject* BuildGrenadeTemplate(engine::World& world, engine::Transform& holder, const GrenadeDate& definition,
                                         const TemplateLibrary& library);
// The three above, for the player template.
PlayerEquipmentBuilders EquipmentBuilders(std::shared_ptr<const TemplateLibrary> library);

// The thrower ("Artillery", with its "Barrel" and preview line) under
// holder, and its aim target ("GrenadeTarget" with the "Mark") at the top of
// the scene at targetAt; the target lands on what the player's aim sees.
Character_Controller::Artillery* BuildThrower(engine::World& world, engine::Transform& holder,
                                              const engine::Vec3& targetAt);

// "rifle", "pistol" or "shotgun": which clips a firearm plays; "rifle" when unknown.
const char* FirearmFamily(const TemplateLibrary& library, const std::string& name);

}  // namespace Quellmarch::Scenes
