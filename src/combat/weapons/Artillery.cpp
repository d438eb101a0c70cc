/*
 * Solves the throw from the barrel to the target's mark and gives the result to a spawned copy of
 * the armed grenade. Launch takes its velocity from GetLaunchVelocity, which also turns the barrel
 * the copy is spawned at. The handle to the last copy holds back a second throw. SetAiming
 * switches the mark's particles, the preview and the sight line together.
 */
#include "combat/weapons/Artillery.h"

#include <cmath>

#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/IWeaponUser.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/TrajectorySimulation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Character_Controller {

namespace {

bool IsFinite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null when the target, its mark or the particle system is absent, so callers need a single check.
engine::ParticleSystem* MarkParticles(ProjectileTarget* target) {
    engine::GameObject* mark = target ? target->mark() : nullptr;
    return mark ? mark->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void Artillery::SetCharacter(IWeaponUser* user) { character_.Reset(user); }

void Artillery::Awake() {
    if (engine::GameObject* target = TargetObjectTF.Get()) projectileTarget_.Reset(target->GetComponent<ProjectileTarget>());
    // A user handed over earlier through SetCharacter is kept; the search up the hierarchy only
    // fills an empty handle.
    if (!character_) character_.Reset(gameObject()->GetComponentInParent<IWeaponUser>());
}

void Artillery::Start() {
    trajectory_.Reset(GetComponent<TrajectorySimulation>());
    if (engine::ParticleSystem* particles = MarkParticles(projectileTarget_.Get())) particles->Stop();
    RefreshGrenadeInHand();
}

void Artillery::RefreshGrenadeInHand() {
    IWeaponUser* user = character();
    engine::GameObject* inHand = user ? user->GrenadeInHand() : nullptr;
    ArtilleryProjectile* armed = artilleryProjectile.Get();
    if (!inHand || !armed) return;
    if (auto* renderer = inHand->GetComponent<engine::Renderer>())
        renderer->material()->SetColor("_EmissionColor", armed->artilleryProjectileEffect.grenadeColor);
}

bool Artillery::IsGrenadeInFlight() const {
    engine::GameObject* g = launchedGrenade_.Get();
    // A grenade already marked for destruction no longer counts, so the next throw can follow an
    // explosion at once.
    return g && !g->destroying();
}

float Artillery::GetMarkHeight() const {
    ProjectileTarget* target = projectileTarget_.Get();
    engine::GameObject* mark = target ? target->mark() : nullptr;
    return mark ? mark->transform().localPosition().y : 0.0f;
}

engine::Vec3 Artillery::GetLaunchVelocity() {
    engine::GameObject* b = barrel.Get();
    engine::GameObject* targetObject = TargetObjectTF.Get();
    if (!b || !targetObject) return engine::Vec3(NAN);
    const engine::Vec3 p = b->transform().position();
    const engine::Vec3 t = targetObject->transform().position();
    // The barrel faces the target across the ground; the elevation is the launch angle's.
    engine::Vec3 across = t - p;
    across.y = 0.0f;
    // With the target straight above or below there is no direction to face, so the barrel keeps
    // its rotation.
    if (engine::Length(across) > engine::kEpsilon) b->transform().SetRotation(engine::LookRotation(across));
    const float g = engine::PhysicsWorld::Of(world()).gravity().y;
    const float tanAngle = std::tan(LaunchAngle * engine::kDeg2Rad);
    const float h = t.y + GetMarkHeight() - p.y;
    // The ballistic relation h = r tan(a) + g r^2 / (2 v^2) over the distance across the ground.
    const float r = engine::Length(across);
    // v is the speed across the ground, not the total speed. Downward gravity makes g negative, so
    // with r above zero the root is real only while h is below r * tanAngle. With r = 10, h = 0,
    // 45 degrees and g = -9.81: 10 * -98.1 / (2 * -10) = 49.05, so v is about 7.0 and so is the
    // climb speed.
    const float v = std::sqrt(r * (r * g) / (2.0f * (h - r * tanAngle)));
    return b->transform().rotation() * engine::Vec3(0.0f, tanAngle * v, v);
}

bool Artillery::Launch() {
    if (IsGrenadeInFlight()) return false;
    ArtilleryProjectile* armed = artilleryProjectile.Get();
    engine::GameObject* b = barrel.Get();
    if (!armed || !armed->launchTemplate || !b) return false;
    // Must come before the copy is made: it turns the barrel, whose rotation the copy takes.
    const engine::Vec3 velocity = GetLaunchVelocity();
    // A target out of reach at the launch angle has no finite velocity: nothing is thrown.
    if (!IsFinite(velocity)) return false;
    engine::GameObject* copy = world().Instantiate(armed->launchTemplate, b->transform().position(),
                                                   b->transform().rotation());
    if (!copy) return false;
    launchedGrenade_.Reset(copy);
    // The copy's Start looks up its definition by name and equipment, so the record has to be in
    // place before that runs.
    if (auto* grenade = copy->GetComponent<ArtilleryProjectile>()) {
        grenade->name = armed->name;
        grenade->artilleryProjectileEffect = armed->artilleryProjectileEffect;
        grenade->equipment = armed->equipment;
    }
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
    return true;
}

void Artillery::SetAiming(bool on) {
    ProjectileTarget* target = projectileTarget_.Get();
    // Particles found imply a target, so target needs no further check here. Without them the
    // target's flag and the preview stay as they are.
    if (engine::ParticleSystem* particles = MarkParticles(target)) {
        TrajectorySimulation* preview = trajectory_.Get();
        if (on) {
            target->isEnable = true;
            if (preview) preview->SetEnabled(true);
            particles->Play();
        } else {
            particles->Stop();
            if (preview) preview->SetEnabled(false);
            target->isEnable = false;
        }
    }
    TrajectorySimulation* preview = trajectory_.Get();
    engine::LineRenderer* line = preview ? preview->sightLine() : GetComponent<engine::LineRenderer>();
    // Also covers a preview that has no sight line.
    if (!line) line = GetComponent<engine::LineRenderer>();
    if (line) line->startWidth = on ? 0.1f : 0.0f;
}

}  // namespace Character_Controller
