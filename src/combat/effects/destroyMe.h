#pragma once
// Removes its object after a while of frame time, counted from its first frame.

#include "engine/core/Behaviour.h"

namespace Character_Controller {

class destroyMe final : public engine::Behaviour {
public:
    float deathtimer = 10.0f;  // seconds
    float elapsed = 0.0f;

protected:
    void Update() override;
};

}  // namespace Character_Controller
