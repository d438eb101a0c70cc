#pragma once
// The base of every collider: a shape on a scene object, seen by queries,
// triggers and rigid bodies while it is enabled on an active object.
//
// OnEnable registers it with its world's PhysicsWorld and OnDisable takes it
// out again, so a disabled collider is invisible to queries and events. The
// shape follows the object's transform (position, rotation and the absolute
// lossy scale); its layer is the object's layer. A collider belongs to the
// nearest enabled Rigidbody on its object or above it, if any.
//
// Shape settings are changed through setters so the next query sees them.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Character };

    ~Collider() override;

    Kind kind() const { return kind_; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The body this collider moves with, or none.
    Rigidbody* attachedRigidbody() const;
    // Nearest point of the shape to position; position itself when inside.
    Vec3 ClosestPoint(const Vec3& position) const;
    // Creation order among all colliders: the tie-break of every query.
    uint64_t creationId() const { return creationId_; }

protected:
    explicit Collider(Kind kind);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Tells the physics world the shape changed.
    void ShapeChanged();
    virtual Vec3 ClosestPointImpl(const Vec3& position) const = 0;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;

    Kind kind_;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    uint64_t creationId_;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
