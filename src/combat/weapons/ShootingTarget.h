#pragma once
// A practice target tagged "Target": a hit flag that shots and blasts set,
// and a plate that falls when it is hit.

#include "engine/core/Behaviour.h"

namespace Character_Controller {

class ShootingTarget final : public engine::Behaviour {
public:
    static constexpr const char* kTag = "Target";

    bool isHit = false;
    float fallDegreesPerSecond = 180.0f;

protected:
    void Update() override;

private:
    float fallen_ = 0.0f;
};

}  // namespace Character_Controller
