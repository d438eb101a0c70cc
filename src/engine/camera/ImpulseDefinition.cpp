/*
 * Evaluates an impulse over time and over distance separately: Signal multiplies the envelope by a
 * cosine that starts at its peak, DistanceFactor gives the falloff, and neither includes the
 * other.
 */
#include "engine/camera/ImpulseDefinition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float SmoothStep01(float x) {
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
}  // namespace

float ImpulseDefinition::Duration() const {
    return std::max(0.0f, attackTime) + std::max(0.0f, sustainTime) + std::max(0.0f, decayTime);
}

float ImpulseDefinition::Envelope(float t) const {
    float a = std::max(0.0f, attackTime), s = std::max(0.0f, sustainTime), d = std::max(0.0f, decayTime);
    if (t < 0.0f || t >= a + s + d) return 0.0f;
    if (t < a) return SmoothStep01(t / a);
    if (t < a + s) return 1.0f;
    // d is above zero here, because without a decay every t from a + s on has already returned 0.
    // With the defaults, t = 0.55 gives 0.35 / 0.7 = 0.5 and an envelope of 0.5.
    return 1.0f - SmoothStep01((t - a - s) / d);
}

float ImpulseDefinition::Signal(float t) const {
    float e = Envelope(t);
    if (e == 0.0f) return 0.0f;
    float wave = frequency > 0.0f ? std::cos(2.0f * kPi * frequency * t) : 1.0f;
    return amplitudeGain * e * wave;
}

float ImpulseDefinition::DistanceFactor(float distance) const {
    float r = std::max(0.0f, impactRadius);
    if (distance <= r) return 1.0f;
    float d = std::max(0.0f, dissipationDistance);
    if (d == 0.0f) return 0.0f;
    return Clamp01(1.0f - (distance - r) / d);
}

}  // namespace engine
