/*
 * Turns a hit into a delayed blast. TakeHit and neighbouring blasts only raise the explode flag;
 * Update sees it and schedules Explode once. Explode leaves the wreck, deals the area damage,
 * passes the blast on through BlastChain, places the explosion on the ground and removes the
 * barrel. Neighbours get flags too, so a chain runs through their own Update instead of recursing
 * here.
 */
#include "combat/weapons/ExplosiveBarrelScript.h"

#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/weapons/BlastChain.h"
#include "combat/weapons/GasTankScript.h"
#include "combat/weapons/ShootingTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Outline.h"

void ExplosiveBarrelScript::Awake() {
    area_.Reset(GetComponent<Character_Controller::ExplosionAffectedArea>());
    outline_.Reset(GetComponent<engine::Outline>());
}

void ExplosiveBarrelScript::TakeHit(int32_t, engine::Collider*, const engine::Vec3&, float, const engine::Vec3&) {
    explode = true;
}

void ExplosiveBarrelScript::SetHighlighted(bool on) {
    if (engine::Outline* outline = outline_.Get()) outline->SetEnabled(on);
}

void ExplosiveBarrelScript::Update() {
    // Drawn anew on every Update, so the value from the frame that starts the routine is the one
    // used.
    explodeDelay = world().gameplayRandom().Range(minTime, maxTime);
    if (explode && !routineStarted) {
        routineStarted = true;
        Delay([this] { Explode(); }, explodeDelay);
    }
}

void ExplosiveBarrelScript::Explode() {
    if (exploded_) return;
    exploded_ = true;
    const engine::Vec3 p = transform().position();
    if (destroyedBarrelPrefab) world().Instantiate(destroyedBarrelPrefab, p, transform().rotation());
    if (auto* area = area_.Get()) area->ApplyAreaDamage();
    BlastChain chain;
    chain.barrel = [](ExplosiveBarrelScript& barrel) { barrel.explode = true; };
    chain.target = [](Character_Controller::ShootingTarget& target) { target.isHit = true; };
    chain.gasTank = [](GasTankScript& tank) {
        tank.isHit = true;
        // Takes effect only if the tank is not yet burning, as its Update reads explosionTimer
        // once, when it schedules its own blast.
        tank.explosionTimer = kGasTankFuse;
    };
    // With the defaults the force is 4000 * 50 = 200000 over a radius of 12.5.
    chain.Apply(world(), p, explosionRadius, explosionForce * kForceScale);
    auto& physics = engine::PhysicsWorld::Of(world());
    // The barrel's own shape must not stop the ray that finds the ground under it.
    for (auto* own : GetComponentsInChildren<engine::Collider>()) own->SetEnabled(false);
    engine::RaycastHit ground;
    if (explosionPrefab && physics.Raycast(p, engine::vec3::down, ground, kGroundProbe, engine::Layers::kDefaultRaycast))
        world().Instantiate(explosionPrefab, ground.point, engine::FromToRotation(engine::vec3::up, ground.normal));
    world().Destroy(gameObject());
}
