/*
 * Lets a test place colliders in a fresh world, advance it by fixed steps and read back what
 * happened as strings. Box, Sphere and, through Sphere, Ball start from Object, so name, position
 * and layer are set before the collider exists. An EventRecorder turns the physics messages of its
 * object into log entries, and Names turns query results into names, so both compare directly with
 * a list of expected strings.
 */
#pragma once
// The least world that shows a physics behaviour: a World with its
// PhysicsWorld and helpers that place primitive colliders.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

struct PhysicsScene {
    World world{7};
    // Bound to the world above, so it must stay declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& physics = PhysicsWorld::Of(world);

    GameObject* Object(const std::string& name, const Vec3& pos, int layer = 0) {
        GameObject* g = world.CreateObject(name);
        g->transform().SetPosition(pos);
        g->SetLayer(layer);
        return g;
    }
    BoxCollider* Box(const std::string& name, const Vec3& pos, const Vec3& size, int layer = 0, bool trigger = false) {
        // The collider joins the live world at its default size and is shaped afterwards, so tests
        // built on this also need the setters to take effect on an existing collider.
        auto* c = Object(name, pos, layer)->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(const std::string& name, const Vec3& pos, float radius, int layer = 0,
                           bool trigger = false) {
        auto* c = Object(name, pos, layer)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // A dynamic ball without gravity unless told.
    Rigidbody* Ball(const std::string& name, const Vec3& pos, float radius, float mass, bool gravity = false) {
        SphereCollider* s = Sphere(name, pos, radius);
        auto* rb = s->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        rb->SetAngularDrag(0.0f);
        return rb;
    }
    // One frame of exactly one fixed step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(world.time.fixedDeltaTime);
    }
};

// Writes down every physics message its object receives.
class EventRecorder final : public Behaviour {
public:
    std::vector<std::string> log;  // "enter:<other>", "stay:<other>", "exit:<other>", "collide:<other>"
    // Grows only with "collide:" entries, so collisions[i] belongs to the i-th of those, not to
    // log[i].
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.gameObject()->name()); }
    void OnTriggerStay(Collider& other) override { log.push_back("stay:" + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("collide:" + c.collider->gameObject()->name());
        collisions.push_back(c);
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // Whole entries must match: "enter:ball" does not count "enter:ball2".
        for (const auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }
};

// Keeps the order and the repeats of the query, so an object with two colliders found appears
// twice.
inline std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    return out;
}
inline std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
}

}  // namespace physics_test
