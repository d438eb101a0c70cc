#include "combat/effects/BlackHoleGravity.h"

#include <algorithm>

#include "combat/weapons/IZombieTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Character_Controller {

void BlackHoleGravity::Start() {
    radius = projectileEffect.radius;
    damage = projectileEffect.damage;
}

void BlackHoleGravity::Update() {
    const float now = static_cast<float>(world().time.time);
    if (now < nextPulseTime) return;
    nextPulseTime = now + pulseInterval;
    Pulse();
}

int32_t BlackHoleGravity::PulseDamage(float distance) const {
    int32_t reduction = 0;
    if (radius > 0.0f)
        reduction = engine::TruncToInt(distance * static_cast<float>(damage) / radius);
    else
        reduction = distance > 0.0f ? damage : 0;
    const int64_t amount = static_cast<int64_t>(damage) - reduction;
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
}

void BlackHoleGravity::Pulse() {
    const engine::Vec3 c = transform().position();
    const float dt = world().time.deltaTime;
    const float smoothDt = world().time.smoothDeltaTime;
    std::vector<engine::GameObject*> handled;  // a zombie with several colliders in reach is pulled once
    for (engine::Collider* collider : engine::PhysicsWorld::Of(world()).OverlapSphere(c, radius, engine::Layers::kAll)) {
        engine::GameObject* z = collider->gameObject()->root();
        auto* zombie = z->GetComponent<IZombieTarget>();
        if (!zombie || zombie->IsDead()) continue;
        if (std::find(handled.begin(), handled.end(), z) != handled.end()) continue;
        handled.push_back(z);
        engine::Handle<engine::GameObject> alive(z);
        auto* body = z->GetComponent<engine::Rigidbody>();
        if (!body) {
            body = z->AddComponent<engine::Rigidbody>();
            body->SetMass(kAddedMass);
            body->SetDrag(kAddedDrag);
            body->SetAngularDrag(kAddedAngularDrag);
            added_.emplace_back(body);
        }
        zombie->StopWalking();
        const engine::Vec3 toCentre = c - z->transform().position();
        const float d = engine::Length(toCentre);
        const float pull = radius > 0.0f ? d / radius : 0.0f;
        body->AddForce(toCentre * pull * body->mass() * gravityPull * smoothDt, engine::ForceMode::Force);
        const engine::Quat away = engine::LookRotation(-toCentre, engine::vec3::up, z->transform().rotation());
        z->transform().SetRotation(engine::Slerp(z->transform().rotation(), away, dt * 4.0f));
        zombie->TakeHit(static_cast<float>(PulseDamage(d)));
        if (!alive) continue;
    }
}

void BlackHoleGravity::OnDestroy() {
    if (endEffect) {
        engine::GameObject* end = world().Instantiate(endEffect, transform().position(), engine::Identity());
        if (end) {
            end->transform().SetLocalScale(end->transform().localScale() * 3.0f);
            world().Destroy(end, 5.0f);
        }
    }
    // Every body the well added goes, also from zombies that have left its reach.
    for (auto& body : added_)
        if (engine::Rigidbody* b = body.Get()) world().Destroy(b);
    added_.clear();
}

}  // namespace Character_Controller
