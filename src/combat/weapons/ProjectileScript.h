#pragma once
// The bullet: flies under physics, finds what it hits by a forward sphere
// cast each physics step and by its trigger, shows the impact of the struck
// surface and deals the firing weapon's damage through IDamageable. A bullet
// strikes each target at most once, whichever path finds it first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

class IDamageable;

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Character_Controller {

// An impact template and the surface layers it stands for.
struct SurfaceImpactRef {
    uint32_t surfaceLayer = 0;
    engine::Template impact;
};

// A bullet's look and impacts with their templates resolved.
struct ProjectileLook {
    engine::Template impactParticle;  // surfaces no entry of surfaceImpacts covers
    engine::Template projectileObject;
    engine::Template muzzleParticle;  // none: no flash
    float colliderRadius = 1.0f;
    float collideOffset = 0.15f;
    std::vector<SurfaceImpactRef> surfaceImpacts;  // searched in order
};

// What a bullet keeps of the weapon that fired it, copied at the shot: the
// shooter may be gone before the bullet lands.
struct WeaponShot {
    std::string name;
    int32_t fireDamage = 0;
    uint32_t aimLayerMask = 0;
    float hitForce = 1.8f;
    engine::Handle<engine::GameObject> muzzlePosition;  // none: no flash (the Shooter zombie)
    engine::Handle<engine::GameObject> firearm;         // where the flash hangs
};

class ProjectileScript final : public engine::Behaviour {
public:
    static constexpr float kLifetime = 5.0f;
    static constexpr float kMinCastDistance = 0.6f;

    std::shared_ptr<const ProjectileLook> projectileScriptable;  // authored
    WeaponShot weapon;                                           // set by whoever fires, right after creating it
    uint32_t hitLayerMask = 0;
    float hitForce = 1.8f;
    engine::Handle<engine::GameObject> flightEffect;
    engine::Handle<engine::GameObject> muzzleFlash;
    float hitRadius = 0.0f;
    engine::Handle<engine::Rigidbody> body;
    int32_t piercesLeft = 2;

    // Targets struck so far, oldest first.
    size_t struckCount() const { return struck_.size(); }
    bool spent() const { return spent_; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool IsShotgun() const;
    bool AlreadyStruck(IDamageable* target) const;
    void Strike(IDamageable* target);
    const engine::Template* ImpactFor(int layer) const;
    void ReleaseTrails();
    void Finish();  // the bullet ends: its flight effect lingers, it goes at the end of the frame

    std::vector<engine::Handle<IDamageable>> struck_;
    bool spent_ = false;
};

}  // namespace Character_Controller
