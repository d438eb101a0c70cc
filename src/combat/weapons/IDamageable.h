#pragma once
// What every attack reaches: the player character, zombies, barrels and gas
// tanks. Outside any namespace, as the rest of the fight refers to it.

#include <cstdint>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // damage: the amount to subtract; hitCollider: what was struck, or none
    // for damage without a point of impact; point: where (the player reads it
    // as the attacker's position).
    virtual void TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                         const engine::Vec3& point) = 0;
    // Starts a status effect or renews a like one.
    virtual void ApplyEffect(const Character_Controller::ArtilleryProjectileEffect& effect) {}
    // Starts it only when no like effect runs (zombies passing effects on).
    virtual void ShareEffect(const Character_Controller::ArtilleryProjectileEffect& effect) {}
};
