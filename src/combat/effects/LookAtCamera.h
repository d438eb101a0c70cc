#pragma once
// A billboard: mirrored in x once, so its face reads the right way round
// when turned to the camera, then kept facing the main camera.

#include "engine/core/Behaviour.h"

namespace Character_Controller {

class LookAtCamera final : public engine::Behaviour {
protected:
    void Start() override;
    void Update() override;
};

}  // namespace Character_Controller
