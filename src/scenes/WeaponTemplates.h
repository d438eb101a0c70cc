#pragma once
// The player's equipment objects, built under the player object from the
// authored handling: one firearm per firearm definition (named as the
// definition), one melee object per melee definition, one grenade template
// per grenade kind, and the thrower with its aim target and preview line.
// Everything is built hidden where the character shows only what is in use.

#include <vector>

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

// Inactive firearm objects under parent, in the order of the definitions.
// Each has "Model", "ProjectileSpawnPosition", "Muzzle", "Magazine",
// "MagazinePosition", "HandHolder" and "HandPick" children, a crosshair and
// an audio source; its clips family is FirearmFamily(name).
std::vector<Character_Controller::Weapon*> BuildFirearms(engine::World& world, engine::Transform* parent,
                                                         const TemplateLibrary& library);
// Inactive melee objects under parent, in the order of the definitions.
std::vector<Character_Controller::MeleeWeapon*> BuildMeleeWeapons(engine::World& world, engine::Transform* parent,
                                                                  const TemplateLibrary& library);
// Inactive grenade templates under parent, one per grenade kind.
std::vector<Character_Controller::ArtilleryProjectile*> BuildGrenadeTemplates(engine::World& world,
                                                                               engine::Transform* parent,
                                                                               const TemplateLibrary& library);
// The thrower ("Artillery", with its "Barrel") under parent, and its aim
// target ("GrenadeTarget" with the "Mark") at the top of the scene.
Character_Controller::Artillery* BuildThrower(engine::World& world, engine::Transform* parent);

// "rifle", "pistol" or "shotgun": which clips a firearm plays; "rifle" when unknown.
const char* FirearmFamily(const TemplateLibrary& library, const std::string& name);

}  // namespace Quellmarch::Scenes
