#pragma once
// A gas tank the player can shoot: a hit ignites it; it spins and flies off
// on its own thrust with flame, smoke, light and a rising hiss, and explodes
// after its timer with a blast that sets off its neighbours.

#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
class Light;
class Outline;
class ParticleSystem;
}  // namespace engine
namespace Character_Controller {
class ExplosionAffectedArea;
}

class GasTankScript final : public engine::Behaviour, public IDamageable, public IHighlightable {
public:
    static constexpr const char* kTag = "GasTank";
    static constexpr float kForceScale = 50.0f;
    static constexpr float kBurningLight = 3.0f;

    float spin = 0.0f;
    float spinDirection = 0.0f;
    bool routineStarted = false;
    bool isHit = false;
    engine::Template explosionPrefab;
    engine::Template destroyedGasTankPrefab;
    float explosionTimer = 0.0f;
    float rotationSpeed = 0.0f;
    float maxRotationSpeed = 0.0f;
    float moveSpeed = 0.0f;
    float audioPitchIncrease = 0.5f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000.0f;
    engine::Handle<engine::Light> lightObject;
    engine::Handle<engine::ParticleSystem> flameParticles;
    engine::Handle<engine::ParticleSystem> smokeParticles;
    engine::Handle<engine::AudioSource> flameSound;
    engine::Handle<engine::AudioSource> impactSound;
    bool flameSoundStarted = false;

    void TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                 const engine::Vec3& point) override;
    void SetHighlighted(bool on) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool exploded() const { return exploded_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Explode();

    engine::Handle<Character_Controller::ExplosionAffectedArea> area_;
    engine::Handle<engine::Outline> outline_;
    bool exploded_ = false;
};
