#pragma once
// What OnCollisionEnter receives: the other side of a new contact, as seen
// from the receiving collider. Valid only during the callback.

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other's body, if any
    Transform* transform = nullptr;    // the other's body transform, else its collider's
    GameObject* gameObject = nullptr;  // the object of that transform
    // Velocity of the other side minus this side's, just before the step
    // that brought them together.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
