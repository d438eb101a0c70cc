#include "combat/zombies/ZombieDeadStateMachine.h"

#include "engine/anim/StateScriptRegistry.h"

namespace Character_Controller {

void ZombieDeadStateMachine::Register(engine::World& world) {
    engine::StateScriptRegistry& registry = engine::StateScriptRegistry::Of(world);
    if (!registry.IsRegistered(kName)) registry.Register<ZombieDeadStateMachine>(kName);
}

}  // namespace Character_Controller
