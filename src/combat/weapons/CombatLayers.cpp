#include "combat/weapons/CombatLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller::CombatLayers {

void Define() {
    engine::Layers::Define(Player, "Player");
    engine::Layers::Define(Enemy, "Enemy");
    engine::Layers::Define(EffectedArea, "EffectedArea");
    engine::Layers::Define(Ground, "Ground");
    engine::Layers::Define(Obstacle, "Obstacle");
    engine::Layers::Define(Projectile, "Projectile");
    engine::Layers::Define(Grenade, "Grenade");
    engine::Layers::Define(Prop, "Prop");
    engine::Layers::Define(Pickup, "Pickup");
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
    for (int other : {0, Player, EffectedArea, Ground, Obstacle, Prop, Pickup}) ignore(EffectedArea, other);
    for (int other : {Enemy, Pickup}) ignore(Pickup, other);
}

}  // namespace Character_Controller::CombatLayers
