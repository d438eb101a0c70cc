#pragma once
// The fight's physics layers and which of them meet. Bullets and grenades
// have layers of their own: bullets never meet bullets, grenades never meet
// their thrower, lingering areas only feel zombies, pick-ups only the player;
// aim rays see neither bullets nor grenades.

#include <cstdint>

namespace engine {
class Layers;
class PhysicsWorld;
}

namespace Character_Controller::CombatLayers {

inline constexpr int Player = 8;
inline constexpr int Enemy = 9;
inline constexpr int EffectedArea = 10;
inline constexpr int Ground = 11;
inline constexpr int Obstacle = 12;
inline constexpr int Projectile = 13;
inline constexpr int Grenade = 14;
inline constexpr int Prop = 15;  // barrels, gas tanks, practice targets
inline constexpr int Pickup = 16;

constexpr uint32_t Bit(int layer) { return 1u << layer; }

// What the player's crosshair, bullets and grenade target see.
inline constexpr uint32_t kPlayerAimMask = Bit(0) | Bit(Enemy) | Bit(Ground) | Bit(Obstacle) | Bit(Prop);
// What a zombie's shot sees.
inline constexpr uint32_t kEnemyAimMask = Bit(0) | Bit(Player) | Bit(Ground) | Bit(Obstacle) | Bit(Prop);

// Names the layers (the names the assets use).
void Define(engine::Layers& layers);
// The collision matrix of a world's physics.
void SetUpCollisions(engine::PhysicsWorld& physics);

}  // namespace Character_Controller::CombatLayers
