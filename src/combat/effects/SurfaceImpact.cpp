/*
 * Plays one randomly picked clip, without looping, as the object starts, then schedules the
 * object's removal; with no clips or no audio source the removal is still scheduled and nothing is
 * heard.
 */
#include "combat/effects/SurfaceImpact.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace Character_Controller {

void SurfaceImpact::Start() {
    if (!impactSound.empty()) {
        if (auto* source = GetComponent<engine::AudioSource>()) {
            const auto& clip = impactSound[static_cast<size_t>(
                world().cosmeticRandom().Range(0, static_cast<int>(impactSound.size())))];
            source->loop = false;
            source->clip = clip;
            source->Play();
        }
    }
    world().Destroy(gameObject(), destroyAfter);
}

}  // namespace Character_Controller
