/*
 * Turns a running clock and twelve fixed phases into smooth position and rotation offsets. Seed
 * sets the phases and Advance moves the clock; sampling changes nothing, so repeated reads between
 * advances agree.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSecondOctave = 2.13;
}  // namespace

void CameraNoise::Seed(Random& random) {
    for (float& p : phases_) p = random.Range(0.0f, static_cast<float>(kTwoPi));
}

void CameraNoise::Advance(float deltaTime) {
    // Accumulating scaled time lets frequencyGain change without a jump in the noise.
    if (deltaTime > 0.0f) clock_ += static_cast<double>(deltaTime) * frequencyGain;
}

float CameraNoise::Sample(const NoiseChannel& c, int index) const {
    if (c.amplitude == 0.0f) return 0.0f;
    double w = kTwoPi * c.frequency * clock_;
    double a = std::sin(w + phases_[static_cast<size_t>(index * 2)]);
    double b = std::sin(w * kSecondOctave + phases_[static_cast<size_t>(index * 2 + 1)]);
    return static_cast<float>(c.amplitude * (0.65 * a + 0.35 * b));
}

Vec3 CameraNoise::PositionOffset() const {
    if (amplitudeGain == 0.0f) return vec3::zero;
    return Vec3(Sample(position[0], 0), Sample(position[1], 1), Sample(position[2], 2)) * amplitudeGain;
}

Quat CameraNoise::RotationOffset() const {
    if (amplitudeGain == 0.0f) return Identity();
    return Euler(Vec3(Sample(rotation[0], 3), Sample(rotation[1], 4), Sample(rotation[2], 5)) * amplitudeGain);
}

}  // namespace engine
