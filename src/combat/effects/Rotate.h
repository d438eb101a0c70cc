#pragma once
// Spins its object about its own up axis.

#include "engine/core/Behaviour.h"

namespace Character_Controller {

class Rotate final : public engine::Behaviour {
public:
    float speed = 20.0f;  // degrees per second

protected:
    void Update() override;
};

}  // namespace Character_Controller
