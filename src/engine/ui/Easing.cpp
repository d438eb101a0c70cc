/*
 * Maps progress to an eased fraction without keeping any state. Both ends are settled before the
 * switch, so the curves only see t from 0 up to, but not including, 1.
 */
#include "engine/ui/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    // Written as a negated comparison because NaN fails every comparison: t <= 0 would let it
    // through.
    if (!(t > 0.0f)) t = 0.0f;  // NaN counts as the start
    if (t >= 1.0f || ease == Ease::Immediate) return 1.0f;  // exact end, whatever the curve's rounding
    switch (ease) {
        case Ease::Immediate:
            return 1.0f;
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::OutBack: {
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so
            // callers must accept fractions above 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
