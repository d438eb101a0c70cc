#pragma once
// What blasts, wells, lingering areas and the aim need of a zombie, beyond
// IDamageable. The zombie implements it; tests use a small stand-in.

#include "combat/effects/ArtilleryProjectileEffect.h"

class IZombieTarget {
public:
    virtual ~IZombieTarget() = default;
    virtual bool IsDead() const = 0;
    // Hidden while it plays dead or is disguised past the crosshair.
    virtual bool IsHidden() const = 0;
    // A running or still listed effect of the same kind as effect.
    virtual bool HasEffect(const Character_Controller::ArtilleryProjectileEffect& effect) const = 0;
    // Damage without a point of impact: truncated toward zero, no collider, no direction.
    virtual void TakeHit(float damage) = 0;
    // Holds the zombie where it stands (its agent's destination becomes its position).
    virtual void StopWalking() = 0;
};
