#pragma once
// The shape of one camera impulse: an attack, sustain and decay envelope
// over a displacement along the impulse's velocity, optionally oscillating,
// fading with the listener's distance from where it was raised.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct ImpulseDefinition {
    uint32_t channel = 1;          // listeners hear the channels in their mask
    float amplitudeGain = 1.0f;
    float frequency = 8.0f;        // Hz of the shake; 0 gives a single bump
    float attackTime = 0.0f;
    float sustainTime = 0.2f;
    float decayTime = 0.7f;
    float impactRadius = 100.0f;   // full strength within this distance
    float dissipationDistance = 100.0f;  // then fades to nothing over this much more

    float Duration() const;
    // Envelope in [0, 1] at seconds after the impulse started; 0 outside it.
    float Envelope(float t) const;
    // Displacement per unit of velocity at time t, before distance falloff.
    float Signal(float t) const;
    // Strength factor in [0, 1] at a distance from the impulse's origin.
    float DistanceFactor(float distance) const;
};

}  // namespace engine
