#include "combat/effects/CameraShakeProjectile.h"

#include "engine/core/GameObject.h"

namespace Character_Controller {

void CameraShakeProjectile::TriggerShake() {
    if (engine::Animator* animator = CamerShakeAnimator.Get()) animator->SetTrigger(kTrigger);
}

void CameraShakeProjectile::Start() {
    if (engine::Animator* own = GetComponent<engine::Animator>())
        own->AddEventReceiver(this, "TriggerShake", [this](const engine::AnimationEvent&) { TriggerShake(); });
}

}  // namespace Character_Controller
