/*
 * Carries one grenade from spawn to explosion. Start gathers the thrower, the body and the
 * grenade's definition, and Update turns the grenade with its velocity until a collision outside
 * the thrower's hierarchy calls Explode. Explode runs once: it settles damage, radius and
 * duration, applies them around the grenade, passes the finished effect to the lingering area and
 * removes the grenade.
 */
#include "combat/weapons/ArtilleryProjectile.h"

#include "combat/effects/ArtilleryProjectileEffectedArea.h"
#include "combat/effects/BlackHoleGravity.h"
#include "combat/weapons/Artillery.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Character_Controller {

namespace {

constexpr float kImpactLifetime = 5.0f;
constexpr float kFlightParticleLinger = 0.2f;

// Null for an empty template. scale multiplies the template's own scale instead of replacing it:
// 0.5 placed with 3 becomes 1.5.
engine::GameObject* Place(engine::World& world, const engine::Template& tpl, const engine::Vec3& position,
                          const engine::Quat& rotation, float scale) {
    if (!tpl) return nullptr;
    engine::GameObject* o = world.Instantiate(tpl, position, rotation);
    if (o) o->transform().SetLocalScale(o->transform().localScale() * scale);
    return o;
}

}  // namespace

void ArtilleryProjectile::Start() {
    initialRotation_ = transform().rotation();
    artillery_.Reset(world().FindObjectOfType<Artillery>());
    if (!rigid) rigid.Reset(GetComponent<engine::Rigidbody>());
    const ArtilleryProjectileEffect& e = artilleryProjectileEffect;
    // Parented to the grenade so that it travels along; Explode detaches it again.
    if (e.projectileParticle) {
        engine::GameObject* p = world().Instantiate(e.projectileParticle, transform().position(),
                                                    transform().rotation(), &transform());
        if (p) p->transform().SetLocalScale(p->transform().localScale() * 2.0f);
        flightParticle_.Reset(p);
    }
    if (Artillery* thrower = artillery_.Get()) {
        if (engine::GameObject* b = thrower->barrel.Get(); b && e.muzzleParticle) {
            engine::GameObject* flash = Place(world(), e.muzzleParticle, b->transform().position() + b->transform().forward(),
                                              b->transform().rotation(), 2.0f);
            if (flash) world().Destroy(flash, 1.0f);
        }
    }
    // grenadeData_ is a raw pointer into these definitions, so the shared pointer is held for the
    // grenade's whole life. The progress holder's set is used only when the thrower gave none.
    equipmentHeld_ = equipment;
    if (!equipmentHeld_)
        if (auto* dc = Quellmarch::Controllers::DataController::Instance(world())) equipmentHeld_ = dc->equipmentScriptable;
    grenadeData_ = equipmentHeld_ ? equipmentHeld_->FindGrenade(name) : nullptr;
}

void ArtilleryProjectile::Update() {
    engine::Rigidbody* body = rigid.Get();
    if (!body || exploded_) return;
    const engine::Vec3 v = body->velocity();
    // Near zero speed gives no direction to look along, so the last rotation stays.
    if (engine::Length(v) <= engine::kEpsilon) return;
    transform().SetRotation(engine::LookRotation(v) * initialRotation_);
}

void ArtilleryProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (exploded_) return;
    // The thrower's own body never sets its grenade off.
    if (Artillery* thrower = artillery_.Get())
        if (collision.gameObject && collision.gameObject->root() == thrower->gameObject()->root()) return;
    Explode();
}

void ArtilleryProjectile::Explode() {
    if (exploded_) return;
    // Set before anything is spawned or damaged, so a further collision or call during the blast
    // returns at once.
    exploded_ = true;
    ArtilleryProjectileEffect& e = artilleryProjectileEffect;
    const engine::Vec3 at = transform().position();
    // Impact and area effects are placed at height 0 whatever the height of the burst: one at (4,
    // 2, 7) shows them at (4, 0, 7). The damage sphere is not moved there.
    const engine::Vec3 ground(at.x, 0.0f, at.z);
    if (engine::GameObject* impact = Place(world(), e.impactParticle, ground, engine::Identity(),
                                           e.projectileEffect == ProjectileEffectKind::Freeze ? 1.0f : 3.0f))
        world().Destroy(impact, kImpactLifetime);
    if (const Quellmarch::GrenadeDate* data = grenadeData_) {
        // The definition's values overwrite those in the effect. Damage and duration lose their
        // fraction, so 4.8 seconds become 4, while the radius keeps it.
        e.damage = engine::TruncToInt(data->damage.GetValue(world(), *data));
        e.radius = data->radius.GetValue(world(), *data);
        e.effectDuration = static_cast<float>(engine::TruncToInt(data->effectedTime.GetValue(world(), *data)));
        e.ApplyInArea(gameObject(), e.damage, e.radius);
    } else {
        // Without a definition the effect is applied with the values it already carries.
        e.ApplyInArea(gameObject());
    }
    if (engine::GameObject* flight = flightParticle_.Get()) {
        // Detached first, since a child would be destroyed together with the grenade; this way it
        // fades out shortly after.
        flight->transform().SetParent(nullptr, true);
        world().Destroy(flight, kFlightParticleLinger);
    }
    // Runs after the values above are written into e, because the copies and the area's lifetime
    // both take them from there.
    if (engine::GameObject* area = Place(world(), e.effectAreaParticle, ground, engine::Euler(-90.0f, 0.0f, 0.0f), 2.0f)) {
        // The area and the well keep their own copies: the grenade is gone within the frame.
        if (auto* lingering = area->GetComponent<ArtilleryProjectileEffectedArea>()) lingering->projectileEffect = e;
        if (auto* well = area->GetComponent<BlackHoleGravity>()) well->projectileEffect = e;
        world().Destroy(area, e.effectDuration);
    }
    world().Destroy(gameObject());
}

}  // namespace Character_Controller
