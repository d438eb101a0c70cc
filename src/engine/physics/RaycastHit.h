#pragma once
// What a ray or sphere cast found. Valid only during the call that got it:
// the pointers are not handles.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};   // world space
    Vec3 normal{0.0f};  // surface normal at the point, facing the caster
    float distance = 0.0f;  // along the ray; for a sphere cast, how far the sphere travelled
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
    int triangleIndex = -1;          // mesh colliders only
};

}  // namespace engine
