#pragma once
// Easing curves for interface motion (list jumps, tweens). Evaluate maps a
// progress t in [0, 1] (clamped) to the eased fraction; every curve gives 0 at
// 0 and 1 at 1. Immediate jumps to the end at once.

namespace engine {

enum class Ease {
    Immediate,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
