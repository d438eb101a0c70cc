#pragma once
// The shake every CameraShake of one world reads and runs down. It lives with
// the world rather than in statics, so a fresh world starts from the authored
// values and two worlds never shake each other's cameras.

#include "engine/core/World.h"

namespace Character_Controller {

class CameraShakeState final : public engine::System {
public:
    explicit CameraShakeState(engine::World&) {}

    static CameraShakeState& Of(engine::World& world) { return world.GetOrCreateSystem<CameraShakeState>(); }

    float shakeDuration = 0.0f;  // seconds of shaking left
    float shakeAmount = 0.7f;    // shake radius in local units; runs down too
};

}  // namespace Character_Controller
