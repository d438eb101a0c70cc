#pragma once
// Marks the death state of the zombie's animator; it does nothing itself,
// but the state is found by it.

#include "engine/anim/StateScript.h"

namespace engine {
class World;
}

namespace Character_Controller {

class ZombieDeadStateMachine final : public engine::StateScript {
public:
    static constexpr const char* kName = "ZombieDeadStateMachine";
    // Makes the script known to the world's animators by its name.
    static void Register(engine::World& world);
};

}  // namespace Character_Controller
