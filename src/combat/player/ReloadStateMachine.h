#pragma once
// State script of the reload states of the player's animator: leaving one
// seats the magazine and refills it from the reserve.

#include "engine/anim/StateScript.h"

namespace engine {
class World;
}

namespace Character_Controller {

class ReloadStateMachine final : public engine::StateScript {
public:
    static constexpr const char* kName = "ReloadStateMachine";
    // Makes the script known to the world's animators by its name.
    static void Register(engine::World& world);

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace Character_Controller
