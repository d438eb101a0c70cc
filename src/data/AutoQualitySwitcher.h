#pragma once
// Adapts the graphics quality level to the frame rate the device reaches:
// after a delay it measures windows of a few seconds, steps the level down
// below the target band and up above it, and once enough time is measured
// settles on the level used most, stores it and stops. Runs only while the
// stored AutoGraphic setting is on (on when never set). Frame rates are
// measured in real (unscaled) time, since the game runs slowed or stopped at
// times.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Quellmarch {

class AutoQualitySwitcher final : public engine::Behaviour {
public:
    bool ShowDebugLog = true;
    float TargetFPS_min = 75.0f;
    float TargetFPS_max = 105.0f;
    float DelayBeforeStarting = 5.0f;                     // game seconds
    float AtStart_CheckEvery = 2.0f;
    float Then_WhenItsStable_CheckEvery = 30.0f;
    float StayOnTheMostUsedQualitySettingsAfter = 120.0f; // 0 or less: never settle
    bool ApplyExpensiveQualityChanges = true;
    float Current_FPS = 0.0f;

    void ApplyMostUsedQuality();

protected:
    void Start() override;
    void Update() override;

private:
    void WaitBeforeStarting();
    void CountQualityUsage();
    void DebugLog(const std::string& line) const;

    bool trackUsage = false;
    std::vector<int32_t> qualityUsage;
    int32_t windowFrames = 0;
    float windowTime = 0.0f;
    float measuredTime = 0.0f;
    bool checking = false;
    float checkInterval = 0.0f;
    int32_t qualityLevel = 2;
    bool skippingFrames = false;
    int32_t skippedFrames = 0;
    int32_t framesToSkip = 5;
};

}  // namespace Quellmarch
