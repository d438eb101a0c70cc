/*
 * Holds a body's settings and passes velocities and pushes on to the Bullet body behind state_.
 * Setters store the value; those that alter how the body is built then report it through
 * SettingsChanged. Velocities and forces reach Bullet only while Live finds a simulated,
 * non-kinematic body, and vectors holding a NaN or infinity are refused first. Enabling registers
 * the component with its world; disabling, destroying or deleting it unregisters it if it has a
 * state.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;

// Goes by the state's kinematic flag, which is the one the body was built with, not by
// isKinematic_.
btRigidBody* Live(BodyState* s) { return s && s->inWorld && !s->kinematic ? s->body.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
    if (state_) state_->impl->UnregisterBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).impl_->RegisterBody(this); }

void Rigidbody::OnDisable() {
    if (state_) state_->impl->UnregisterBody(this);
}

void Rigidbody::OnDestroy() {
    if (state_) state_->impl->UnregisterBody(this);
}

// Without a state_ there is no built body to alter, and the new values simply wait in the fields.
void Rigidbody::SettingsChanged() {
    if (state_) state_->impl->BodyChanged(this);
}

void Rigidbody::SetMass(float mass) {
    if (!(mass >= kMinMass)) mass = kMinMass;  // NaN too
    // Compared after clamping, so SetMass(0) on a body already at 1e-7 reports no change.
    if (mass == mass_) return;
    mass_ = mass;
    SettingsChanged();
}

// NaN fails the comparison and becomes 0, as a negative value does. Only the field is written;
// SettingsChanged is not called.
void Rigidbody::SetDrag(float drag) { drag_ = drag > 0.0f ? drag : 0.0f; }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag > 0.0f ? drag : 0.0f; }

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

Vec3 Rigidbody::velocity() const {
    // Kinematic bodies in the world are read from Bullet too, so this can differ from the value
    // last given to SetVelocity, which is not passed on to them.
    if (state_ && state_->inWorld) return ToVec(state_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!Finite(v)) return RefuseNonFinite(*this, "a velocity");
    velocity_ = v;
    if (btRigidBody* b = Live(state_)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (state_ && state_->inWorld) return ToVec(state_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    if (!Finite(v)) return RefuseNonFinite(*this, "an angular velocity");
    angularVelocity_ = v;
    if (btRigidBody* b = Live(state_)) {
        b->setAngularVelocity(ToBt(v));
        b->activate(true);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (state_ && state_->inWorld) return ToVec(state_->body->getCenterOfMassPosition());
    // Out of the simulation the object's position stands in, without any centre of mass offset.
    return transform().position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite(force)) return RefuseNonFinite(*this, "a force");
    btRigidBody* b = Live(state_);
    // Unlike a velocity, a force on a body that is not live is dropped, not kept for later.
    if (!b) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Bullet divides the force by the mass, so the factor cancels: 2 m/s² on a 5 kg body is
        // applied as 10 N.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!Finite(force) || !Finite(position)) return RefuseNonFinite(*this, "a force");
    btRigidBody* b = Live(state_);
    if (!b) return;
    b->activate(true);
    // Bullet takes the lever arm from the centre of mass, in world axes, not a world position.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: b->applyForce(ToBt(force * mass_), rel); break;
        case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
        // An impulse rather than a direct velocity write as in AddForce, so that an off-centre
        // push also adds spin.
        case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass_), rel); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Finite(torque)) return RefuseNonFinite(*this, "a torque");
    btRigidBody* b = Live(state_);
    if (!b) return;
    b->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I_world * t.
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            // The inertia is one number per axis only in the body's own frame, so the vector is
            // turned into it, scaled and turned back. Unrotated, with inertia (2, 3, 4), an
            // acceleration of (1, 0, 0) needs a torque of (2, 0, 0).
            btVector3 local = basis.transpose() * t;
            btVector3 inertia = b->getLocalInertia();
            b->applyTorque(basis * (local * inertia));
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
    }
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(transform().rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !Finite(explosionPosition) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier))
        return RefuseNonFinite(*this, "an explosion");
    if (!Live(state_)) return;
    Vec3 com = worldCenterOfMass();
    // Distance from the blast to the nearest point of the body.
    const auto& colliders = state_->solid.empty() ? state_->attached : state_->solid;
    Vec3 nearest = com;
    float distance = colliders.empty() ? Distance(com, explosionPosition) : std::numeric_limits<float>::infinity();
    for (const ColliderProxy* p : colliders) {
        Vec3 q = p->collider->ClosestPoint(explosionPosition);
        float d = Distance(q, explosionPosition);
        if (d < distance) {
            distance = d;
            nearest = q;
        }
    }
    float strength = explosionForce;
    if (explosionRadius > 0.0f) {
        if (distance >= explosionRadius) return;
        // Strength 100 with radius 10 at distance 4 leaves 100 * (1 - 0.4) = 60.
        strength *= 1.0f - distance / explosionRadius;
    }
    // Only the direction uses the lowered origin; the falloff above keeps the true distance. With
    // a modifier of 2, a blast at (0, 0, 0) and nearest point (2, 0, 0), the push goes along (2,
    // 2, 0), 45 degrees upwards.
    Vec3 origin = explosionPosition - Vec3(0.0f, upwardsModifier, 0.0f);
    Vec3 dir = Normalized(nearest - origin);
    // A blast inside a collider can be its own nearest point, which gives no direction. The centre
    // of mass is tried next, then straight up.
    if (SqrLength(dir) == 0.0f) dir = Normalized(com - origin);
    if (SqrLength(dir) == 0.0f) dir = vec3::up;
    AddForceAtPosition(dir * strength, nearest, mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that is only about to fall asleep still counts as awake.
    return state_ && state_->inWorld && !state_->kinematic && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(state_)) b->activate(true);
}

}  // namespace engine
