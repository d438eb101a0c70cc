/*
 * Runs a tank from ignition to blast. A hit or a neighbour's blast only sets isHit; from then on
 * each Update thrusts and turns the tank, keeps its particles going and raises the hiss, and the
 * first such Update also turns up the light and schedules Explode. Explode passes the blast on by
 * setting flags on neighbours, which then act in their own Update.
 */
#include "combat/weapons/GasTankScript.h"

#include <algorithm>

#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/weapons/BlastChain.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Layers.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Light.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Outline.h"

void GasTankScript::Awake() {
    area_.Reset(GetComponent<Character_Controller::ExplosionAffectedArea>());
    outline_.Reset(GetComponent<engine::Outline>());
}

void GasTankScript::Start() {
    if (engine::Light* light = lightObject.Get()) light->intensity = 0.0f;
    // One draw sets the direction and rate of the roll: a whole number from -50 to 49, where 0
    // gives no roll.
    spinDirection = static_cast<float>(world().gameplayRandom().RangeInclusive(-50, 49));
}

void GasTankScript::TakeHit(int32_t, engine::Collider*, const engine::Vec3&, float, const engine::Vec3&) {
    isHit = true;
}

void GasTankScript::SetHighlighted(bool on) {
    if (engine::Outline* outline = outline_.Get()) outline->SetEnabled(on);
}

void GasTankScript::OnCollisionEnter(const engine::Collision&) {
    if (engine::AudioSource* sound = impactSound.Get()) {
        // Stopped first so that a new knock restarts the sound from its beginning.
        sound->Stop();
        sound->Play();
    }
}

void GasTankScript::Update() {
    if (!isHit) return;
    const float dt = world().time.deltaTime;
    // Grows by one per second up to maxRotationSpeed: with a limit of 3 it stops growing after 3
    // seconds.
    spin = std::min(spin + dt, maxRotationSpeed);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddRelativeForce(engine::Vec3(0.0f, -1.0f, 0.0f) * moveSpeed * kForceScale * dt);
    // Multiplying on the right turns the tank about its own axes, so the thrust along its local y
    // turns with it.
    transform().SetRotation(transform().rotation() * engine::Euler(spin, 0.0f, spinDirection * rotationSpeed * dt));
    for (engine::ParticleSystem* particles : {flameParticles.Get(), smokeParticles.Get()})
        if (particles && !particles->isPlaying()) particles->Play();
    if (engine::AudioSource* sound = flameSound.Get()) {
        sound->SetPitch(sound->pitch() + audioPitchIncrease * dt);
        if (!flameSoundStarted) {
            sound->Play();
            flameSoundStarted = true;
        }
    }
    if (!routineStarted) {
        routineStarted = true;
        if (engine::Light* light = lightObject.Get()) light->intensity = kBurningLight;
        // explosionTimer is read here once; a later change to it does not move a blast already
        // scheduled.
        Delay([this] { Explode(); }, explosionTimer);
    }
}

void GasTankScript::Explode() {
    if (exploded_) return;
    exploded_ = true;
    const engine::Vec3 p = transform().position();
    const engine::Quat r = transform().rotation();
    if (destroyedGasTankPrefab) world().Instantiate(destroyedGasTankPrefab, p, r);
    if (auto* area = area_.Get()) area->ApplyAreaDamage();
    // A tank it reaches keeps its own timer; practice targets are the barrels' business.
    BlastChain chain;
    chain.gasTank = [](GasTankScript& tank) { tank.isHit = true; };
    chain.barrel = [](ExplosiveBarrelScript& barrel) { barrel.explode = true; };
    chain.Apply(world(), p, explosionRadius, explosionForce * kForceScale);
    if (explosionPrefab) world().Instantiate(explosionPrefab, p, r);
    world().Destroy(gameObject());
}
