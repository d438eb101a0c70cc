#include <algorithm>
#include <vector>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/Targets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

namespace {

// What a blast of damage and radius leaves at distance d: falls linearly to
// nothing at the radius and never below. A blast without reach hurts only
// what sits exactly at its centre.
int32_t FalloffDamage(int32_t damage, float radius, float d) {
    int32_t reduction = 0;
    if (radius > 0.0f)
        reduction = engine::TruncToInt(d * static_cast<float>(damage) / radius);
    else
        reduction = d > 0.0f ? damage : 0;
    const int64_t amount = static_cast<int64_t>(damage) - reduction;
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
}

}  // namespace

void ArtilleryProjectileEffect::ApplyInArea(engine::GameObject* centre, int32_t damageAtCentre,
                                            float reach) const {
    if (!centre) return;
    const engine::Vec3 c = centre->transform().position();
    auto& physics = engine::PhysicsWorld::Of(centre->world());
    std::vector<engine::Handle<IDamageable>> struck;
    for (engine::Collider* collider : physics.OverlapSphere(c, reach, engine::Layers::kAll)) {
        engine::Handle<engine::Collider> alive(collider);
        if (!alive) continue;  // a target's earlier hit may have removed it
        engine::GameObject& object = *collider->gameObject();
        const float d = engine::Distance(object.transform().position(), c);
        IDamageable* target = DamageableOn(object);
        if (!target) continue;
        if (std::any_of(struck.begin(), struck.end(), [&](const auto& h) { return h.Get() == target; })) continue;
        struck.emplace_back(target);
        engine::Handle<IDamageable> held(target);
        target->TakeHit(FalloffDamage(damageAtCentre, reach, d), collider, engine::vec3::zero, 1.0f,
                        engine::vec3::zero);
        if (IDamageable* still = held.Get()) still->ApplyEffect(*this);
    }
}

}  // namespace Character_Controller
