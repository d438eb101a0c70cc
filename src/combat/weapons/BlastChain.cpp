/*
 * Visits the colliders within a sphere, pushes those whose object has a body, then lets the
 * object's tag pick the callback that receives its component. How a neighbour goes off is left to
 * the callbacks, so the caller decides how the blast spreads.
 */
#include "combat/weapons/BlastChain.h"

#include "combat/weapons/ExplosiveBarrelScript.h"
#include "combat/weapons/GasTankScript.h"
#include "combat/weapons/ShootingTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void BlastChain::Apply(engine::World& world, const engine::Vec3& centre, float radius, float force) const {
    for (engine::Collider* collider : engine::PhysicsWorld::Of(world).OverlapSphere(centre, radius, engine::Layers::kAll)) {
        engine::GameObject* o = collider->gameObject();
        // The push does not depend on the tag: a barrel or tank with a body is pushed before its
        // callback runs.
        if (auto* body = o->GetComponent<engine::Rigidbody>()) body->AddExplosionForce(force, centre, radius, 0.0f);
        // A tagged neighbour without its component is left alone.
        if (o->CompareTag(ExplosiveBarrelScript::kTag)) {
            if (auto* b = o->GetComponent<ExplosiveBarrelScript>(); b && barrel) barrel(*b);
        } else if (o->CompareTag(Character_Controller::ShootingTarget::kTag)) {
            if (auto* t = o->GetComponent<Character_Controller::ShootingTarget>(); t && target) target(*t);
        } else if (o->CompareTag(GasTankScript::kTag)) {
            if (auto* g = o->GetComponent<GasTankScript>(); g && gasTank) gasTank(*g);
        }
    }
}
