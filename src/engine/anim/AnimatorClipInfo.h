#pragma once
// The clip a layer shows and how much of it, for whoever draws the pose.

#include <string>

namespace engine {

struct AnimatorClipInfo {
    std::string clipName;         // empty when there is no such clip
    float clipLength = 0.0f;      // seconds at speed 1
    float weight = 0.0f;          // share of the layer: 1 - progress for the current state, progress for the next
    float normalizedTime = 0.0f;  // position within one pass: wrapped for loops, held at 1 at the end
};

}  // namespace engine
