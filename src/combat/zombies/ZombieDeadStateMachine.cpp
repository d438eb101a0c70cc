/*
 * Puts the script into the given world's registry under kName, and a repeated call leaves the
 * existing entry alone.
 */
#include "combat/zombies/ZombieDeadStateMachine.h"

#include "engine/anim/StateScriptRegistry.h"

namespace Character_Controller {

void ZombieDeadStateMachine::Register(engine::World& world) {
    auto& registry = engine::StateScriptRegistry::Of(world);
    if (!registry.IsRegistered(kName)) registry.Register<ZombieDeadStateMachine>(kName);
}

}  // namespace Character_Controller
