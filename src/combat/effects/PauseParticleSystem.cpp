#include "combat/effects/PauseParticleSystem.h"

#include "data/GameUtils.h"

namespace Character_Controller {

void PauseParticleSystem::Awake() { particles = GetComponent<engine::ParticleSystem>(); }

void PauseParticleSystem::Start() {
    Quellmarch::GameUtils::Delay(
        this,
        [this] {
            if (engine::ParticleSystem* p = particles.Get()) p->Pause(true);
        },
        pauseAfterSec);
}

}  // namespace Character_Controller
