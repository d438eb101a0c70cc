#pragma once
// Lets a particle effect play for a moment, then freezes it (with the
// systems below it) as a still picture.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"

namespace Character_Controller {

class PauseParticleSystem final : public engine::Behaviour {
public:
    float pauseAfterSec = 0.5f;
    engine::Handle<engine::ParticleSystem> particles;  // the one on this object

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Character_Controller
