#pragma once
// Behaviour attached by name to an animator state (see StateScriptRegistry).
// Each animator gets its own instance per state. All calls run in the
// animation phase, in order with the animation events of the same advance:
//   OnStateEnter  when a transition into the state starts, when the layer
//                 first runs in its default state, or on Play
//   OnStateUpdate once per advance while the state is current or next
//   OnStateExit   once per exit: when the transition out of it completes,
//                 or when Play replaces it
// Exceptions are caught and logged by the animator.

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateScript {
public:
    virtual ~StateScript() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

}  // namespace engine
