/*
 * Names the fight's layers and switches off the collisions between chosen pairs, leaving every
 * pair not listed as the physics world already has it. Both functions work on the object passed in
 * and keep no state of their own.
 */
#include "combat/weapons/CombatLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller::CombatLayers {

void Define(engine::Layers& layers) {
    layers.Define(Player, "Player");
    layers.Define(Enemy, "Enemy");
    layers.Define(EffectedArea, "EffectedArea");
    layers.Define(Ground, "Ground");
    layers.Define(Obstacle, "Obstacle");
    layers.Define(Projectile, "Projectile");
    layers.Define(Grenade, "Grenade");
    layers.Define(Prop, "Prop");
    layers.Define(Pickup, "Pickup");
}

void SetUpCollisions(engine::PhysicsWorld& physics) {
    auto ignore = [&](int a, int b) { physics.IgnoreLayerCollision(a, b, true); };
    ignore(Projectile, Projectile);
    ignore(Projectile, Grenade);
    ignore(Projectile, EffectedArea);
    ignore(Projectile, Pickup);
    ignore(Grenade, Player);
    // The player's mover sits on "Ignore Raycast": the thrower's grenade leaves through it.
    ignore(Grenade, engine::Layers::IgnoreRaycast);
    ignore(Projectile, engine::Layers::IgnoreRaycast);
    ignore(Grenade, Grenade);
    ignore(Grenade, EffectedArea);
    ignore(Grenade, Pickup);
    // Enemy is absent, so areas can still meet zombies; Projectile and Grenade were paired with
    // EffectedArea above.
    for (int other : {0, Player, EffectedArea, Ground, Obstacle, Prop, Pickup}) ignore(EffectedArea, other);
    // Player is left out so that the player can still set off a pick-up.
    for (int other : {Enemy, Pickup}) ignore(Pickup, other);
}

}  // namespace Character_Controller::CombatLayers
