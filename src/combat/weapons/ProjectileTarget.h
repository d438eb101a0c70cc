#pragma once
// The thrower's aim target: while the player is in grenade mode it follows
// the centre of the screen onto whatever the camera looks at; its child
// "Mark" is the visible marker.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Character_Controller {

class Artillery;

class ProjectileTarget final : public engine::Behaviour {
public:
    static constexpr const char* kMarkName = "Mark";

    bool isEnable = false;
    uint32_t aimLayerMask = 0;  // where the target lands and the preview stops

    Artillery* artillery() const { return artillery_.Get(); }
    engine::GameObject* mark() const { return mark_.Get(); }
    // Moves the target to the nearest surface under the screen centre, or
    // the far plane when the centre ray meets nothing.
    void Follow();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<Artillery> artillery_;
    engine::Handle<engine::GameObject> mark_;
};

}  // namespace Character_Controller
