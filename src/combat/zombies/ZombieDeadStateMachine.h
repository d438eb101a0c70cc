#pragma once
// Marks the death state of the zombie's animator; it does nothing itself,
// but the state is found by it.

#include "engine/anim/StateScript.h"

namespace Character_Controller {

class ZombieDeadStateMachine final : public engine::StateScript {
public:
    static constexpr const char* kName = "ZombieDeadStateMachine";
    // Makes the script known to animators by its name; once per process.
    static void Register();
};

}  // namespace Character_Controller
