#pragma once
// Shakes the camera through its animator: the authored camera animation
// behind the trigger is the shake. Effects call TriggerShake, directly or as
// an animation event of the animator on this object.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Character_Controller {

class CameraShakeProjectile final : public engine::Behaviour {
public:
    static constexpr const char* kTrigger = "CameraShakeTrigger";

    engine::Handle<engine::Animator> CamerShakeAnimator;  // authored

    void TriggerShake();

protected:
    void Start() override;
};

}  // namespace Character_Controller
