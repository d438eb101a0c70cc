#include "combat/player/ReloadStateMachine.h"

#include "combat/player/Character.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"

namespace Character_Controller {

void ReloadStateMachine::Register() {
    if (!engine::StateScriptRegistry::IsRegistered(kName)) engine::StateScriptRegistry::Register<ReloadStateMachine>(kName);
}

void ReloadStateMachine::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (Character* c = animator.GetComponent<Character>()) c->WeaponReloadFinished();
}

}  // namespace Character_Controller
