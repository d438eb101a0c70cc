#pragma once
// One point where two colliders touch, seen from one of them.

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};        // the other's surface normal, pointing toward this collider
    float separation = 0.0f;  // negative when penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
