#pragma once
// What a receiver of an animation event is handed.

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

struct AnimationEvent {
    std::string functionName;
    AnimationEventArgument argument = AnimationEventArgument::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    float time = 0.0f;                    // authored normalised time in the clip
    std::string clipName;
    int layerIndex = 0;
    AnimatorStateInfo animatorStateInfo;  // the state playing the clip, at the event's time
    Animator* animator = nullptr;         // valid during the call only
};

}  // namespace engine
