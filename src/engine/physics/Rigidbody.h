#pragma once
// A rigid body: its object's pose comes from the simulation, or, when
// kinematic, the simulation follows the object's transform. The colliders of
// its object and of its descendants (up to a nested Rigidbody) give it its
// shape, centre of mass and inertia; trigger colliders move with it but take
// no part in its collisions.
//
// Run-time changes (mass, kinematic toggle, forces, added or removed at run
// time) take effect at once. Forces of mode Force and Acceleration act over
// the next fixed step: a force F applied once changes the velocity by
// F * dt / m in that step. Drag slows the velocity by 1 / (1 + drag * dt)
// each step, before the forces act.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyState;

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // kept at 1e-7 or above
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);  // in the body's frame
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from position: full strength at distance 0 from the
    // closest point of the body's colliders, falling linearly to nothing at
    // radius (a radius of 0 or less pushes at full strength at any
    // distance). upwardsModifier lowers the centre of the push, to lift.
    void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;

    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Kept while the body is out of the simulation, handed over on entry.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    BodyState* state_ = nullptr;
};

}  // namespace engine
