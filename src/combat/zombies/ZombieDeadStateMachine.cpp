#include "combat/zombies/ZombieDeadStateMachine.h"

#include "engine/anim/StateScriptRegistry.h"

namespace Character_Controller {

void ZombieDeadStateMachine::Register() {
    if (!engine::StateScriptRegistry::IsRegistered(kName))
        engine::StateScriptRegistry::Register<ZombieDeadStateMachine>(kName);
}

}  // namespace Character_Controller
