#pragma once
// An upright capsule moved by Move() with collide-and-slide: it climbs steps
// up to stepOffset and slopes up to slopeLimit, slides along walls, and keeps
// skinWidth away from what it touches. It collides with enabled, non-trigger
// colliders whose layer collides with its own, except those of its own object
// and descendants. It is also a collider of its object, so overlaps, triggers
// and blasts find it; rigid bodies bounce off it, it pushes none.
//
// The capsule does not turn with the object: center is a local offset
// (turned and scaled by the transform), height (caps included) and radius
// scale with the object's absolute scale.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController final : public Collider {
public:
    float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
    float stepOffset = 0.3f;   // highest step climbed
    float skinWidth = 0.08f;   // gap kept from other colliders

    CharacterController() : Collider(Kind::Character) {}

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    // Moves by motion (world space); what it touched on the way comes back.
    // A disabled controller, or one on an inactive object, does not move.
    CollisionFlags Move(const Vec3& motion);

    // The last move's actual displacement over that frame's deltaTime.
    Vec3 velocity() const { return velocity_; }
    // Whether the last move touched ground below.
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    // World-space capsule: centre, radius, and half the distance between the
    // centres of its caps.
    void WorldCapsule(Vec3& centre, float& radius, float& halfSegment) const;

protected:
    Vec3 ClosestPointImpl(const Vec3& position) const override;

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vec3 velocity_{0.0f};
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
