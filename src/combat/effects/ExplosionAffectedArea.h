#pragma once
// The blast of a barrel or gas tank: hurts the zombies and the player around
// it and leaves zombies with a status effect.

#include <cstdint>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Character_Controller {

class ExplosionAffectedArea final : public engine::Behaviour {
public:
    // Nearer than this, a blast that weakens with distance deals what it deals here.
    static constexpr float kMinDistance = 0.5f;

    int32_t visibleInLevel = 8;
    float radius = 1.0f;
    float effectDurationInSec = 0.0f;
    float effectDamageInSec = 0.0f;
    bool effectDecreaseByRadius = true;
    engine::Template particleEffect;
    // The record the blast leaves on zombies; its kind is authored.
    ArtilleryProjectileEffect artilleryProjectileEffect;

    // The amount at a distance (never negative, never infinite).
    float AmountAt(float distance) const;
    void ApplyAreaDamage();
};

}  // namespace Character_Controller
