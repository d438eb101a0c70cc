#pragma once
#include <cstdint>

namespace engine {

// Game and real time as the frame loop advances it. Nothing in the game reads
// the wall clock: real time is what the frame driver measured (clamped to
// maximumDeltaTime) and passed to World::Step.
struct Time {
    double time = 0.0;                // game time, scaled
    float deltaTime = 0.0f;           // scaled; reads fixedDeltaTime inside fixed updates
    float unscaledDeltaTime = 0.0f;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the game time follows
    double timeSinceLevelLoad = 0.0;
    float smoothDeltaTime = 0.0f;
    uint64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine
