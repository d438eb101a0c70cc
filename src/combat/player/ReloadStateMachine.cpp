/*
 * Links the animator's reload states to the Character found through the animator, which finishes
 * the reload when such a state is left.
 */
#include "combat/player/ReloadStateMachine.h"

#include "combat/player/Character.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"

namespace Character_Controller {

void ReloadStateMachine::Register(engine::World& world) {
    engine::StateScriptRegistry& registry = engine::StateScriptRegistry::Of(world);
    // A repeated call finds the name and registers nothing.
    if (!registry.IsRegistered(kName)) registry.Register<ReloadStateMachine>(kName);
}

void ReloadStateMachine::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Without a Character the exit does nothing.
    if (Character* c = animator.GetComponent<Character>()) c->WeaponReloadFinished();
}

}  // namespace Character_Controller
