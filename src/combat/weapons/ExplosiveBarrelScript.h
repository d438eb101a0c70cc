#pragma once
// A barrel the player can shoot: any hit sets it off; after a short random
// delay it leaves a wreck, deals its blast, pushes loose bodies away and sets
// off the barrels, gas tanks and practice targets in reach.

#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class Outline;
}
namespace Character_Controller {
class ExplosionAffectedArea;
}

class ExplosiveBarrelScript final : public engine::Behaviour, public IDamageable, public IHighlightable {
public:
    static constexpr const char* kTag = "ExplosiveBarrel";
    // A gas tank this barrel sets off goes up this soon, whatever its own timer.
    static constexpr float kGasTankFuse = 0.05f;
    static constexpr float kGroundProbe = 50.0f;
    static constexpr float kForceScale = 50.0f;

    float explodeDelay = 0.0f;
    bool routineStarted = false;
    bool explode = false;
    engine::Template explosionPrefab;
    engine::Template destroyedBarrelPrefab;
    float minTime = 0.05f;
    float maxTime = 0.25f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000.0f;

    void TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                 const engine::Vec3& point) override;
    void SetHighlighted(bool on) override;
    bool exploded() const { return exploded_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Explode();

    engine::Handle<Character_Controller::ExplosionAffectedArea> area_;
    engine::Handle<engine::Outline> outline_;
    bool exploded_ = false;
};
