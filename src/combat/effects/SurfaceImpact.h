#pragma once
// A bullet's impact on one kind of surface: plays one of its sounds and goes
// after a while.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/media/AudioClip.h"

namespace Character_Controller {

class SurfaceImpact final : public engine::Behaviour {
public:
    float destroyAfter = 5.0f;
    uint32_t surfaceLayer = 0;  // the surfaces it stands for
    std::vector<engine::AudioClipRef> impactSound;

protected:
    void Start() override;
};

}  // namespace Character_Controller
