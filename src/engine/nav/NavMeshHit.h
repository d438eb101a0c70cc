#pragma once
// The answer of a navigation mesh query that finds a point.

#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};   // up for a sampled point; the wall's normal for a blocked ray
    float distance = 0.0f;
    int mask = 0;        // area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
