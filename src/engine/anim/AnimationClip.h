#pragma once
// A clip as the animator sees it: no curves, only its length, whether it
// loops, the speed its root motion carries the body at, and its events.
// Events belong to the clip, so an override clip brings its own.

#include <string>
#include <vector>

namespace engine {

enum class AnimationEventArgument { None, Int, Float, String };

struct AnimationClip {
    struct Event {
        float time = 0.0f;  // normalised, 0 to 1
        std::string functionName;
        int functionId = 0;  // AnimatorHash(functionName)
        AnimationEventArgument argument = AnimationEventArgument::None;
        int intParameter = 0;
        float floatParameter = 0.0f;
        std::string stringParameter;
    };

    std::string name;
    float length = 1.0f;           // seconds at speed 1, above 0
    bool loop = false;
    float rootMotionSpeed = 0.0f;  // metres per second at speed 1
    std::vector<Event> events;     // by time; equal times keep their authored order
};

}  // namespace engine
