/*
 * Flies a bullet, finds what it hits and deals the weapon's damage. Start copies the firing values
 * out of weapon, so weapon must be filled in before Start runs. Two paths then look for hits:
 * FixedUpdate casts a sphere ahead along the velocity, and OnTriggerEnter reacts to contacts. They
 * share struck_, which keeps a target from being hit twice, and spent_, which shuts both down once
 * Finish has run. Both show the impact, free the trails and end the bullet before they call
 * TakeHit, except that a shotgun pellet may fly on in the cast path.
 */
#include "combat/weapons/ProjectileScript.h"

#include <algorithm>

#include "combat/weapons/Targets.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Layers.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Character_Controller {

namespace {

constexpr const char* kDestructibleTag = "Destructible";
constexpr float kImpactLifetime = 5.0f;
constexpr float kFlightEffectLinger = 3.0f;
constexpr float kTrailLinger = 2.0f;
constexpr float kMuzzleFlashLifetime = 1.5f;

}  // namespace

bool ProjectileScript::IsShotgun() const { return weapon.name == "Shotgun"; }

void ProjectileScript::Start() {
    const engine::Vec3 position = transform().position();
    const engine::Quat rotation = transform().rotation();
    if (projectileScriptable && projectileScriptable->projectileObject)
        flightEffect.Reset(world().Instantiate(projectileScriptable->projectileObject, position, rotation, &transform()));
    engine::GameObject* muzzle = weapon.muzzlePosition.Get();
    if (projectileScriptable && projectileScriptable->muzzleParticle && muzzle) {
        engine::GameObject* firearm = weapon.firearm.Get();
        engine::GameObject* flash =
            world().Instantiate(projectileScriptable->muzzleParticle, muzzle->transform().position(),
                                muzzle->transform().rotation(), firearm ? &firearm->transform() : nullptr);
        muzzleFlash.Reset(flash);
        if (flash) world().Destroy(flash, kMuzzleFlashLifetime);
    }
    // Until this runs the mask is 0 and body is empty, so neither hit path accepts anything.
    hitLayerMask = weapon.aimLayerMask;
    hitForce = weapon.hitForce;
    // The collider's own radius wins; colliderRadius serves a bullet without a sphere, and with
    // neither the cast keeps radius 0.
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        hitRadius = sphere->radius();
    else if (projectileScriptable)
        hitRadius = projectileScriptable->colliderRadius;
    body.Reset(GetComponent<engine::Rigidbody>());
    world().Destroy(gameObject(), kLifetime);
}

// Null never counts as struck, so walls and other plain surfaces go on to the normal hit handling.
bool ProjectileScript::AlreadyStruck(IDamageable* target) const {
    return target && std::any_of(struck_.begin(), struck_.end(), [&](const auto& h) { return h.Get() == target; });
}

void ProjectileScript::Strike(IDamageable* target) {
    if (target) struck_.emplace_back(target);
}

// The first entry whose mask has the layer's bit wins; layer 9 tests bit 1 << 9 = 512. An entry
// with an empty template still counts as a match: the caller gets a non-null pointer and shows no
// impact instead of the default one.
const engine::Template* ProjectileScript::ImpactFor(int layer) const {
    if (!projectileScriptable) return nullptr;
    for (const SurfaceImpactRef& s : projectileScriptable->surfaceImpacts)
        if (s.surfaceLayer & (1u << layer)) return &s.impact;
    return nullptr;
}

void ProjectileScript::ReleaseTrails() {
    // The first system is the bullet's own look; trails after it fade out where they are.
    auto systems = GetComponentsInChildren<engine::ParticleSystem>();
    for (size_t i = 1; i < systems.size(); ++i) {
        engine::GameObject* o = systems[i]->gameObject();
        if (o->name().find("Trail") == std::string::npos || o == gameObject()) continue;
        o->transform().SetParent(nullptr, true);
        world().Destroy(o, kTrailLinger);
    }
}

void ProjectileScript::Finish() {
    // Set at once because the object itself stays until the end of the frame and could get more
    // callbacks.
    spent_ = true;
    if (engine::GameObject* flight = flightEffect.Get()) {
        flight->transform().SetParent(nullptr, true);
        world().Destroy(flight, kFlightEffectLinger);
    }
    world().Destroy(gameObject());
}

void ProjectileScript::FixedUpdate() {
    engine::Rigidbody* rb = body.Get();
    if (spent_ || !rb) return;
    const float dt = world().time.fixedDeltaTime;
    const engine::Vec3 v = rb->velocity();
    auto& physics = engine::PhysicsWorld::Of(world());
    engine::Vec3 d = v;
    // Gravity tilts only the direction; the cast length below still comes from the velocity alone.
    if (rb->useGravity()) d += physics.gravity() * dt;
    d = engine::Length(d) > 0.00001f ? engine::Normalized(d) : engine::vec3::zero;
    if (d == engine::vec3::zero) return;

    // The cast covers the path this step's flight takes. A pellet that flies
    // on through a target goes on casting from there, so nothing on the rest
    // of its path is skipped and nothing it struck is struck again.
    engine::Vec3 origin = transform().position();
    // At 20 units per second and a step of 0.02 the path is 0.4, so the minimum of 0.6 is used; at
    // 100 it is 2.
    float left = std::max(engine::Length(v) * dt, kMinCastDistance);
    // Stepping past a struck target may use up only 0.01 of the path, so the count is capped at 16
    // casts per step.
    for (int guard = 0; guard < 16 && left > 0.0f; ++guard) {
        engine::RaycastHit hit;
        if (!physics.SphereCast(origin, hitRadius, d, hit, left, hitLayerMask, engine::QueryTriggerInteraction::Collide,
                                gameObject()))
            return;
        engine::GameObject* other = hit.collider->gameObject();
        if (other == gameObject()) return;
        IDamageable* target = DamageableOn(*other);
        if (AlreadyStruck(target)) {
            // The extra 0.01 moves the origin beyond the contact, so that the next cast starts
            // past it.
            const float past = hit.distance + 0.01f;
            origin += d * past;
            left -= past;
            continue;
        }
        const float offset = projectileScriptable ? projectileScriptable->collideOffset : 0.15f;
        const engine::Vec3 restAt = hit.point + hit.normal * offset;
        const engine::Template* impact = ImpactFor(other->layer());
        if (!impact && projectileScriptable) impact = &projectileScriptable->impactParticle;
        if (other->layer() == world().layers().NameToLayer("Player"))
            if (auto* impulse = GetComponent<engine::CameraImpulseSource>()) impulse->GenerateImpulse();
        if (impact && *impact) {
            engine::GameObject* copy = world().Instantiate(*impact, restAt, engine::LookRotation(hit.normal, engine::vec3::up));
            if (copy) world().Destroy(copy, kImpactLifetime);
        }
        engine::Collider* struckCollider = hit.collider;
        const engine::Vec3 point = hit.point;
        if (other->CompareTag(kDestructibleTag)) world().Destroy(other);
        // From the default piercesLeft of 2, the first two damageable targets leave 1 and then 0,
        // and the third ends the pellet.
        const bool fliesOn = DamageableOnRoot(*other) && IsShotgun() && piercesLeft - 1 >= 0;
        // A piercing pellet also loses its trails here, at its first target.
        ReleaseTrails();
        if (fliesOn) {
            piercesLeft -= 1;
            origin += d * hit.distance;
            left -= hit.distance;
        } else {
            transform().SetPosition(restAt);
            Finish();
        }
        if (target) {
            Strike(target);
            // Damage comes last: by now the target is listed and a finished bullet is spent, so
            // nothing TakeHit sets off can make this bullet strike it again.
            target->TakeHit(weapon.fireDamage, struckCollider, d, hitForce, point);
        }
        if (!fliesOn) return;
    }
}

void ProjectileScript::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* rb = body.Get();
    engine::GameObject* object = other.gameObject();
    if (spent_ || object == gameObject()) return;
    // Bullets hit only what their weapon aims at: a player's bullet passes its own shooter.
    if (!(hitLayerMask & (1u << object->layer()))) return;
    IDamageable* target = DamageableOn(*object);
    if (AlreadyStruck(target)) return;
    // There is no fallback to impactParticle here, unlike in the cast: a surface without an entry
    // is left to FixedUpdate.
    const engine::Template* impact = ImpactFor(object->layer());
    if (!impact) return;  // no impact listed for this surface: the bullet flies on

    const float dt = world().time.fixedDeltaTime;
    const engine::Vec3 v = rb ? rb->velocity() : engine::vec3::zero;
    engine::Vec3 d = v;
    if (rb && rb->useGravity()) d += engine::PhysicsWorld::Of(world()).gravity() * dt;
    d = engine::Length(d) > 0.00001f ? engine::Normalized(d) : engine::vec3::zero;

    const engine::Vec3 centre = transform().position();
    auto* own = GetComponent<engine::SphereCollider>();
    // The point of the bullet's own sphere nearest the other object's origin stands in for a
    // contact point, which the trigger callback does not carry. Without a sphere it is the centre
    // itself, the difference below is zero and the impact faces against the flight.
    const engine::Vec3 c = own ? own->ClosestPoint(object->transform().position()) : centre;
    // The impact faces back the way the bullet came, away from what it met.
    engine::Vec3 n = engine::Normalized(centre - c);
    if (n == engine::vec3::zero) n = -d;
    const float offset = projectileScriptable ? projectileScriptable->collideOffset : 0.15f;
    transform().SetPosition(c + n * offset);
    if (object->layer() == world().layers().NameToLayer("Player"))
        if (auto* impulse = GetComponent<engine::CameraImpulseSource>()) impulse->GenerateImpulse();
    if (*impact) {
        engine::GameObject* copy = world().Instantiate(*impact, transform().position(),
                                                       engine::LookRotation(n, engine::vec3::up));
        if (copy) world().Destroy(copy, kImpactLifetime);
    }
    if (object->CompareTag(kDestructibleTag)) world().Destroy(object);
    ReleaseTrails();
    Finish();
    if (target) {
        Strike(target);
        target->TakeHit(weapon.fireDamage, &other, d, engine::Length(v) * dt, c);
    }
}

}  // namespace Character_Controller
