#pragma once
// Tumbles its object around the middle of what it draws: about the world's
// up axis and its forward axis at once.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Character_Controller {

class RotateMe final : public engine::Behaviour {
public:
    static constexpr float kUpDegreesPerSecond = 10.0f;
    static constexpr float kForwardDegreesPerSecond = 15.0f;

    engine::Vec3 center_to_ratate{0.0f};  // world point spun around

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Character_Controller
