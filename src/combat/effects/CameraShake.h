#pragma once
// Shakes a camera (or its holder) around its local rest position while the
// world's shared shake lasts. Whoever sets both shared values starts a new
// shake on every active CameraShake.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Character_Controller {

class CameraShake final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> camTransform;  // authored; own object when unset
    float decreaseFactor = 1.0f;                      // run-down per second of frame time
    engine::Vec3 originalPos{0.0f};                   // rest position, taken when enabled

    // The shared values of this component's world.
    float& shakeDuration();
    float& shakeAmount();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace Character_Controller
