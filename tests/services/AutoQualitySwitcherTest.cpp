#include "ServiceTestSupport.h"
#include "data/AutoQualitySwitcher.h"
#include "data/SettingsStore.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

using Quellmarch::AutoQualitySwitcher;
using Quellmarch::SettingKey;
using Quellmarch::SettingsStore;

namespace {

constexpr float kSlow = 1.0f / 64.0f;   // 64 frames a second, below the band
constexpr float kFast = 1.0f / 128.0f;  // 128, above it

// A switcher that starts measuring at once, driven by scripted frame times.
// Frame times are binary fractions, so window sums and rates are exact.
struct SwitcherFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};
    AutoQualitySwitcher* switcher = nullptr;
    std::unique_ptr<qmtest::LogCapture> log;

    void Make(float settleAfter = 120.0f, float delay = 0.0f) {
        switcher = world.CreateObject("Quality")->AddComponent<AutoQualitySwitcher>();
        switcher->DelayBeforeStarting = delay;
        switcher->StayOnTheMostUsedQualitySettingsAfter = settleAfter;
        log = std::make_unique<qmtest::LogCapture>();
        // Frame 1 starts it; the zero delay sets it measuring after frame 2's updates.
        Frames(2, 0.25f);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // A window of n frames lasting exactly seconds, the long frames last so the
    // window closes on its final frame.
    void Window(int frames, float seconds) {
        // frames-2 frames of 1/128 s, then two equal frames for the rest.
        float rest = (seconds - static_cast<float>(frames - 2) * kFast) / 2.0f;
        Frames(frames - 2, kFast);
        Frames(2, rest);
    }
    size_t Count(const std::string& line) const { return log->Count(line); }
    int Level() const { return world.quality.GetQualityLevel(); }
};

TEST_F(SwitcherFixture, SlowWindowStepsDownThenSkipsFiveFrames) {
    Make();
    ASSERT_EQ(Level(), 2);
    Frames(127, kSlow);
    EXPECT_EQ(Count("Current FPS = 64"), 0u) << "a window is 2 s";
    Frames(1, kSlow);
    EXPECT_EQ(Count("Current FPS = 64"), 1u);
    EXPECT_TRUE(log->Has("Decreasing Quality Level from (2) to (1)"));
    EXPECT_EQ(Level(), 1);

    // Five frames are skipped, then a full window is counted.
    Frames(5 + 127, kSlow);
    EXPECT_EQ(Count("Current FPS = 64"), 1u);
    Frames(1, kSlow);
    EXPECT_TRUE(log->Has("Decreasing Quality Level from (1) to (0)"));

    // At the lowest level nothing changes and nothing is skipped.
    Frames(5 + 128, kSlow);
    EXPECT_TRUE(log->Has("Currently in the lowest quality level (0)"));
    Frames(128, kSlow);
    EXPECT_EQ(Count("Currently in the lowest quality level (0)"), 2u);
    EXPECT_EQ(Level(), 0);
}

TEST_F(SwitcherFixture, FastWindowStepsUpToTheHighest) {
    Make();
    for (int expected = 3; expected <= 5; ++expected) {
        Frames(256, kFast);
        EXPECT_EQ(Level(), expected);
        Frames(5, kFast);
    }
    EXPECT_TRUE(log->Has("Increasing Quality Level from (4) to (5)"));
    Frames(256, kFast);
    EXPECT_TRUE(log->Has("Currently in the highest quality level (5)"));
}

TEST_F(SwitcherFixture, RateOnTheBandEdgesHoldsAndLengthensTheWindow) {
    struct Case {
        int frames;
        const char* rate;
    };
    for (auto c : {Case{150, "75"}, Case{210, "105"}}) {
        world.quality.SetQualityLevel(2);
        Make();
        Window(c.frames, 2.0f);
        EXPECT_TRUE(log->Has(std::string("Current FPS = ") + c.rate)) << c.rate;
        EXPECT_TRUE(log->Has("Between min and max fps: No changes to the current quality level (2)")) << c.rate;
        EXPECT_EQ(Level(), 2);
        // The next window is 30 s long: a slow stretch of 29 s changes nothing yet.
        Frames(29 * 64, kSlow);
        EXPECT_EQ(log->Count("Current FPS = 64"), 0u) << c.rate;
        Frames(64, kSlow);
        EXPECT_EQ(log->Count("Current FPS = 64"), 1u) << c.rate;
        EXPECT_EQ(Level(), 1);
        world.Destroy(switcher->gameObject());
        world.Step(0.02f);
    }
}

TEST_F(SwitcherFixture, MeasuresRealTimeWhileTheGameIsSlowedOrStopped) {
    for (float scale : {0.0f, 0.1f, 0.2f}) {
        world.quality.SetQualityLevel(2);
        world.time.timeScale = scale;
        Make();
        Frames(128, kSlow);
        EXPECT_TRUE(log->Has("Current FPS = 64")) << "time scale " << scale;
        EXPECT_EQ(Level(), 1) << "time scale " << scale;
        world.Destroy(switcher->gameObject());
        world.Step(0.02f);
    }
}

// Windows end at 1, 1, 2, 3, 3: levels 1 and 3 tie and the lower one wins.
TEST_F(SwitcherFixture, SettlesOnTheMostUsedLevelWithTiesGoingLower) {
    SettingsStore::SetInt(world, SettingKey::AutoQualitySwitcherValue, 1);
    Make(/*settleAfter*/ 2.0f + 4 * 30.0f);
    ASSERT_EQ(Level(), 1) << "the stored level is applied at start";
    Window(150, 2.0f);        // in the band at 1; windows are 30 s from now on
    Window(2700, 30.0f);      // 90 a second: still 1
    Frames(3840, kFast);      // up to 2
    Frames(5, kFast);
    Frames(3840, kFast);      // up to 3
    Frames(5, kFast);
    EXPECT_TRUE(switcher->enabled());
    Window(2700, 30.0f);      // in the band at 3; 122 s measured
    EXPECT_TRUE(log->Has("The most used quality level is (1)."));
    EXPECT_TRUE(log->Has("Changing quality level from (3) to (1)."));
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::AutoQualitySwitcherValue, -1), 1);
    EXPECT_FALSE(switcher->enabled());
    size_t lines = log->lines.size();
    Frames(512, kSlow);
    EXPECT_EQ(log->lines.size(), lines) << "a settled switcher does nothing more";
}

TEST_F(SwitcherFixture, DefaultsSettleWhenWindowsAndDelayReach120Seconds) {
    switcher = world.CreateObject("Quality")->AddComponent<AutoQualitySwitcher>();
    log = std::make_unique<qmtest::LogCapture>();
    Frames(1, 0.25f);           // start: the 5-second wait ends at game time 5.25
    Frames(128, kSlow);         // 2 s, not measured
    EXPECT_EQ(log->Count("Current FPS = 64"), 0u);
    Frames(12, 0.25f);          // the wait ends after this stretch's last updates
    Window(150, 2.0f);          // in the band: 5 + 2 s counted
    for (int i = 0; i < 3; ++i) Window(2700, 30.0f);
    EXPECT_TRUE(switcher->enabled()) << "97 s counted";
    Window(2700, 30.0f);
    EXPECT_FALSE(switcher->enabled()) << "127 s counted";
    EXPECT_TRUE(log->Has("The most used quality level is (2)."));
    EXPECT_TRUE(log->Has("And that's the current quality level."));
    EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::AutoQualitySwitcherValue, -1), 2);
}

TEST_F(SwitcherFixture, WithoutASettlingTimeItNeverSettles) {
    Make(/*settleAfter*/ 0.0f);
    for (int i = 0; i < 4; ++i) Frames(128 + 5, kSlow);
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(switcher->enabled());
    EXPECT_FALSE(SettingsStore::HasKey(world, SettingKey::AutoQualitySwitcherValue));
}

TEST_F(SwitcherFixture, AutoGraphicOffPausesAndOnResumes) {
    Make();
    Frames(100, kSlow);
    SettingsStore::SetBool(world, SettingKey::AutoGraphic, false);
    Frames(500, kSlow);
    EXPECT_EQ(Level(), 2);
    SettingsStore::SetBool(world, SettingKey::AutoGraphic, true);
    Frames(27, kSlow);
    EXPECT_EQ(Level(), 2);
    Frames(1, kSlow);
    EXPECT_EQ(Level(), 1) << "the window goes on where it stopped";
}

TEST_F(SwitcherFixture, AutoGraphicOffAtStartLeavesTheLevelAlone) {
    SettingsStore::SetBool(world, SettingKey::AutoGraphic, false);
    SettingsStore::SetInt(world, SettingKey::AutoQualitySwitcherValue, 4);
    world.quality.SetQualityLevel(1);
    Make();
    Frames(400, kSlow);
    EXPECT_EQ(Level(), 1);
}

TEST_F(SwitcherFixture, QuietWithoutTheDebugLog) {
    switcher = world.CreateObject("Quality")->AddComponent<AutoQualitySwitcher>();
    switcher->DelayBeforeStarting = 0.0f;
    switcher->ShowDebugLog = false;
    log = std::make_unique<qmtest::LogCapture>();
    Frames(2 + 128, kSlow);
    EXPECT_EQ(Level(), 1);
    EXPECT_TRUE(log->lines.empty());
}

// The switcher on the frame driver, as the game runs it: a machine that
// manages 128 frames a second, then slows to 16 for a stretch, is measured
// at its real rate and steps down.
TEST_F(SwitcherFixture, ASlowStretchOnTheRealClockStepsTheQualityDown) {
    Make();
    engine::ManualClock clock;
    engine::FrameDriver driver(world, clock);
    auto run = [&](int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            driver.Frame();
        }
    };
    run(257, kFast);
    EXPECT_EQ(Count("Current FPS = 128"), 1u);
    EXPECT_EQ(Level(), 3);
    run(4, kFast);  // skipped after the change, with the one that closed the window
    run(32, 1.0 / 16.0);
    EXPECT_EQ(Count("Current FPS = 16"), 1u);
    EXPECT_TRUE(log->Has("Decreasing Quality Level from (3) to (2)"));
    EXPECT_EQ(Level(), 2);
}

}  // namespace
