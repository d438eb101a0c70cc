#pragma once
// One live particle of a particle system, in world space.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 1.0f;
    Color color = Color::White();
};

}  // namespace engine
