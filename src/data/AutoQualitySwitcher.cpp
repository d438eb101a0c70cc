/*
 * Measures the frame rate over time windows and moves the quality level to keep it between
 * TargetFPS_min and TargetFPS_max. Start restores the saved level and arms a delay; Update then
 * counts frames until a window is full, adjusts the level and counts which one is in use. If a
 * time limit is set and enough time has been measured, the most used level is applied and saved
 * for the next Start, and the component disables itself.
 */
#include "data/AutoQualitySwitcher.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/GameUtils.h"
#include "data/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quellmarch {

namespace {

// Shortest text that reads back as the same float ("60", "74.99999").
std::string FloatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
}

std::string Num(int i) { return std::to_string(i); }

}  // namespace

void AutoQualitySwitcher::DebugLog(const std::string& line) const {
    if (ShowDebugLog) engine::Log::Info(line);
}

void AutoQualitySwitcher::Start() {
    checking = false;
    windowFrames = 0;
    windowTime = 0.0f;
    skippingFrames = false;
    skippedFrames = 0;
    // Starts at the delay, not zero, so the wait counts towards
    // StayOnTheMostUsedQualitySettingsAfter: with a delay of 5 and a limit of 60, 55 seconds of
    // windows end the search.
    measuredTime = DelayBeforeStarting;
    checkInterval = AtStart_CheckEvery;

    trackUsage = StayOnTheMostUsedQualitySettingsAfter > 0.0f;
    if (trackUsage)
        qualityUsage.assign(static_cast<size_t>(std::max(0, world().quality.count())), 0);
    else
        qualityUsage.clear();

    if (SettingsStore::HasKey(world(), SettingKey::AutoQualitySwitcherValue))
        qualityLevel = SettingsStore::GetInt(world(), SettingKey::AutoQualitySwitcherValue);
    if (SettingsStore::GetBool(world(), SettingKey::AutoGraphic, true))
        world().quality.SetQualityLevel(qualityLevel, ApplyExpensiveQualityChanges);

    WaitBeforeStarting();
}

void AutoQualitySwitcher::WaitBeforeStarting() {
    GameUtils::Delay(this, [this] { checking = true; }, DelayBeforeStarting);
}

void AutoQualitySwitcher::Update() {
    if (!SettingsStore::GetBool(world(), SettingKey::AutoGraphic, true) || !checking) return;

    if (skippingFrames) {
        // Frames right after a level change are left out of the measurement. With framesToSkip at
        // 3, three frames are dropped and the fourth is counted; at 0 one is still dropped, as the
        // counter is raised before the test.
        if (++skippedFrames >= framesToSkip) {
            skippingFrames = false;
            skippedFrames = 0;
        }
        return;
    }

    windowFrames++;
    // Unscaled, so that a changed or stopped time scale does not distort the rate: 30 frames in
    // 0.5 seconds give 60.
    windowTime += world().time.unscaledDeltaTime;

    if (windowTime >= checkInterval) {
        engine::QualitySettings& quality = world().quality;
        Current_FPS = static_cast<float>(windowFrames) / windowTime;
        qualityLevel = quality.GetQualityLevel();
        DebugLog("Current FPS = " + FloatText(Current_FPS));
        const int old = qualityLevel;
        if (Current_FPS < TargetFPS_min) {
            quality.DecreaseLevel(ApplyExpensiveQualityChanges);
            if (quality.GetQualityLevel() != old) {
                skippingFrames = true;
                DebugLog("Decreasing Quality Level from (" + Num(old) + ") to (" + Num(quality.GetQualityLevel()) + ")");
            } else {
                DebugLog("Currently in the lowest quality level (" + Num(old) + ")");
            }
        } else if (Current_FPS > TargetFPS_max) {
            quality.IncreaseLevel(ApplyExpensiveQualityChanges);
            if (quality.GetQualityLevel() != old) {
                skippingFrames = true;
                DebugLog("Increasing Quality Level from (" + Num(old) + ") to (" + Num(quality.GetQualityLevel()) + ")");
            } else {
                DebugLog("Currently in the highest quality level (" + Num(old) + ")");
            }
        } else {
            DebugLog("Between min and max fps: No changes to the current quality level (" + Num(old) + ")");
            // Only Start sets the interval back, so later windows keep this length even if the
            // level changes again.
            checkInterval = Then_WhenItsStable_CheckEvery;
        }
        // Runs after the adjustment, so a window is credited to the level it led to: a drop from 3
        // to 2 counts for 2.
        CountQualityUsage();
        measuredTime += windowTime;
        windowFrames = 0;
        windowTime = 0.0f;
    }

    if (trackUsage && measuredTime >= StayOnTheMostUsedQualitySettingsAfter) {
        checking = false;
        ApplyMostUsedQuality();
    }
}

void AutoQualitySwitcher::CountQualityUsage() {
    if (!trackUsage) return;
    int level = world().quality.GetQualityLevel();
    if (level >= 0 && static_cast<size_t>(level) < qualityUsage.size()) qualityUsage[static_cast<size_t>(level)]++;
}

void AutoQualitySwitcher::ApplyMostUsedQuality() {
    int best = 0;
    // Strictly greater, so a tie goes to the lower level: counts of 2, 5, 5 choose level 1.
    for (size_t i = 1; i < qualityUsage.size(); ++i)
        if (qualityUsage[i] > qualityUsage[static_cast<size_t>(best)]) best = static_cast<int>(i);
    DebugLog("The most used quality level is (" + Num(best) + ").");
    engine::QualitySettings& quality = world().quality;
    if (quality.GetQualityLevel() != best) {
        DebugLog("Changing quality level from (" + Num(quality.GetQualityLevel()) + ") to (" + Num(best) + ").");
        quality.SetQualityLevel(best, ApplyExpensiveQualityChanges);
    } else {
        DebugLog("And that's the current quality level.");
    }
    SettingsStore::SetInt(world(), SettingKey::AutoQualitySwitcherValue, best);
    SetEnabled(false);
}

}  // namespace Quellmarch
