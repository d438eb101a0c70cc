#include "combat/effects/CameraShakeCaller.h"

#include "combat/effects/CameraShakeState.h"

namespace Character_Controller {

void CameraShakeCaller::Start() {
    CameraShakeState& shake = CameraShakeState::Of(world());
    shake.shakeDuration = ProjectileShakeDuration;
    shake.shakeAmount = ProjectileShakeAmount;
}

}  // namespace Character_Controller
