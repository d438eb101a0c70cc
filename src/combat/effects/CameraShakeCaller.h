#pragma once
// Put on an effect template: when the copy starts it replaces any shake in
// progress with its own.

#include "engine/core/Behaviour.h"

namespace Character_Controller {

class CameraShakeCaller final : public engine::Behaviour {
public:
    float ProjectileShakeDuration = 0.08f;
    float ProjectileShakeAmount = 0.1f;

protected:
    void Start() override;
};

}  // namespace Character_Controller
