#include "combat/effects/CameraShake.h"

#include "combat/effects/CameraShakeState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Character_Controller {

float& CameraShake::shakeDuration() { return CameraShakeState::Of(world()).shakeDuration; }
float& CameraShake::shakeAmount() { return CameraShakeState::Of(world()).shakeAmount; }

void CameraShake::Awake() {
    if (!camTransform) camTransform = gameObject();
}

void CameraShake::OnEnable() {
    if (engine::Transform* t = engine::TransformOf(camTransform)) originalPos = t->localPosition();
}

void CameraShake::Update() {
    engine::Transform* t = engine::TransformOf(camTransform);
    if (!t) return;
    CameraShakeState& shake = CameraShakeState::Of(world());
    const float step = world().time.deltaTime * decreaseFactor;
    if (shake.shakeDuration > 0.0f) {
        t->SetLocalPosition(originalPos + world().cosmeticRandom().InsideUnitSphere() * shake.shakeAmount);
        shake.shakeDuration -= step;
    }
    // The camera goes home only once the amount is spent, not when the duration ends.
    if (shake.shakeAmount > 0.0f) {
        shake.shakeAmount -= step;
    } else {
        shake.shakeDuration = 0.0f;
        shake.shakeAmount = 0.0f;
        t->SetLocalPosition(originalPos);
    }
}

}  // namespace Character_Controller
