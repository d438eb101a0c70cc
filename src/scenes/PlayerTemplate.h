#pragma once
// The player as the day scene places it: the capsule mover, input record,
// animator, movement, solvers and character on the root; the skeleton with
// the champion's skins and attachments, one firearm per firearm definition
// in the right hand, the melee weapons in hand and in their holsters, the
// grenade in hand and the thrower; a hit capsule on "Player" apart from the
// mover; the camera target and the aim marker. Beside it, the follow camera
// and the heads-up display that the character fills.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine
namespace Character_Controller {
class Character;
struct ChampionScriptable;
}  // namespace Character_Controller
namespace Quellmarch {
struct EquipmentScriptable;
struct GrenadeDate;
struct MeleeWeaponData;
struct WeaponData;
}  // namespace Quellmarch

namespace Quellmarch::Scenes {

// Builders of the equipment objects (the day scene's come from the template
// library); each left empty uses a plain stand-in that carries the component
// and the child points the character needs.
struct PlayerEquipmentBuilders {
    std::function<engine::GameObject*(engine::World&, engine::Transform& hand, const WeaponData&)> firearm;
    std::function<engine::GameObject*(engine::World&, engine::Transform& hand, const MeleeWeaponData&)> melee;
    std::function<engine::GameObject*(engine::World&, engine::Transform& holder, const GrenadeDate&)> grenade;
};

struct PlayerSetup {
    std::shared_ptr<const Character_Controller::ChampionScriptable> champion;
    std::shared_ptr<const EquipmentScriptable> equipment;  // which objects to author
    std::string animationDir;                               // the player's controllers
    PlayerEquipmentBuilders builders;
};

// Names of the scene objects built here.
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kHudName = "HUD";
inline constexpr const char* kFollowCameraName = "PlayerFollowCamera";

// Builds the player at position facing heading (degrees), its follow camera
// and its HUD; returns the character.
Character_Controller::Character* BuildPlayer(engine::World& world, const PlayerSetup& setup,
                                             const engine::Vec3& position, float heading);

// The override controller's file for a firearm: by family.
std::string PlayerOverrideFor(const std::string& firearmName);

}  // namespace Quellmarch::Scenes
