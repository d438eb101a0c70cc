#pragma once
// Procedural hand-held noise of a follow camera: each of the six channels
// (position x, y, z in metres; pitch, yaw, roll in degrees) is a sum of two
// sines with random phases. The amplitude gain scales them all; 0 keeps the
// camera still. Phases come from a seed so a run repeats exactly.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random;

struct NoiseChannel {
    float amplitude = 0.0f;
    float frequency = 1.0f;  // Hz of the main sine; the second runs 2.13 times faster
};

struct CameraNoise {
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    std::array<NoiseChannel, 3> position{NoiseChannel{0.02f, 1.9f}, NoiseChannel{0.02f, 2.3f}, NoiseChannel{0.01f, 1.7f}};
    std::array<NoiseChannel, 3> rotation{NoiseChannel{0.5f, 2.1f}, NoiseChannel{0.5f, 1.8f}, NoiseChannel{0.2f, 1.3f}};

    // Draws the phases; a camera calls it once when it is created.
    void Seed(Random& random);
    // Advances the noise clock by dt × frequencyGain.
    void Advance(float deltaTime);
    Vec3 PositionOffset() const;  // in the camera's own frame
    Quat RotationOffset() const;  // applied after the camera's rotation
    double clock() const { return clock_; }

private:
    float Sample(const NoiseChannel& c, int index) const;

    std::array<float, 12> phases_{};  // two per channel
    double clock_ = 0.0;
};

}  // namespace engine
