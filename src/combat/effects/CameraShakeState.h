#pragma once
// The shake every CameraShake of one world reads and runs down. It lives with
// the world (a context of it, not a system: it runs no phase) rather than in
// statics, so a fresh world starts from the authored values and two worlds
// never shake each other's cameras.

#include "engine/core/World.h"

namespace Character_Controller {

struct CameraShakeState {
    static CameraShakeState& Of(engine::World& world) { return world.Context<CameraShakeState>(); }

    float shakeDuration = 0.0f;  // seconds of shaking left
    float shakeAmount = 0.7f;    // shake radius in local units; runs down too
};

}  // namespace Character_Controller
