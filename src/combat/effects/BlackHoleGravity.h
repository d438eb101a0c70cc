#pragma once
// The gravity well a black-hole grenade leaves: once a second it pulls every
// living zombie in reach towards its centre, turns it away from the centre,
// holds its walking and hurts it; when the well goes it takes back every
// rigid body it added, also from zombies that have left its reach.

#include <cstdint>
#include <vector>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

class IZombieTarget;

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Character_Controller {

class BlackHoleGravity final : public engine::Behaviour {
public:
    static constexpr float kAddedMass = 1000.0f;
    static constexpr float kAddedDrag = 2.0f;
    static constexpr float kAddedAngularDrag = 1.0f;

    engine::Template endEffect;
    ArtilleryProjectileEffect projectileEffect;  // its own copy, set by the grenade
    float gravityPull = 200.0f;
    float radius = 10.0f;
    int32_t damage = 200;
    float nextPulseTime = 0.0f;
    float pulseInterval = 1.0f;

    // The damage of a pulse at distance d: full at the centre, none at the
    // rim and beyond; a well without reach deals its full damage at its centre only.
    int32_t PulseDamage(float distance) const;
    void Pulse();
    size_t addedBodyCount() const { return added_.size(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<engine::Rigidbody>> added_;
};

}  // namespace Character_Controller
