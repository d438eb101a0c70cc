#pragma once
// A layer's running transition, if any.

namespace engine {

struct AnimatorTransitionInfo {
    bool valid = false;           // false when the layer is not in a transition
    bool anyState = false;        // started from the layer's any-state list
    float normalizedTime = 0.0f;  // progress, 0 to 1
    float duration = 0.0f;        // seconds
    int sourceFullPathId = 0;
    int destinationFullPathId = 0;
};

}  // namespace engine
