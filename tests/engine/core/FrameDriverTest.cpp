/*
 * Drives a World through a FrameDriver on a hand-moved clock and checks how clock time becomes
 * frame time. A test advances the clock, calls Frame, which steps the world once, and reads
 * world.time; Pace, called after Frame, waits out the rest of a short frame by moving the same
 * clock. Covered are the limit on long frames, pausing, fixed steps, pacing, Restart and the
 * interrupt flag.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Recorder.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

using engine::FrameDriver;
using engine::FramePacing;
using engine::ManualClock;
using engine::World;

namespace {

// A world stepped by a driver on a clock the test moves. Frame times are
// binary fractions, so sums are exact.
struct DriverFixture : ::testing::Test {
    World world;
    // Starts at 100 instead of 0, so a driver that measured from zero would get its first frame
    // wrong.
    ManualClock clock{100.0};
    // Declared last because it is built from the two members above and uses them in each frame;
    // members are created in order of declaration and destroyed in reverse.
    FrameDriver driver{world, clock};

    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(seconds);
            driver.Frame();
        }
    }
};

TEST_F(DriverFixture, StepsTheWorldByTheMeasuredFrameTime) {
    Frames(4, 1.0 / 16.0);
    Frames(2, 1.0 / 64.0);
    EXPECT_EQ(world.time.frameCount, 6u);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 1.0f / 64.0f);
    // Four frames of 1/16 make 0.25 and two of 1/64 make 1/32.
    EXPECT_DOUBLE_EQ(world.time.unscaledTime, 0.25 + 1.0 / 32.0);
    EXPECT_DOUBLE_EQ(world.time.time, 0.25 + 1.0 / 32.0);
    EXPECT_EQ(driver.frames(), 6u);
}

// Time beyond the limit is dropped, not made up for in later frames. The limit can be changed
// while running and applies from the next frame.
TEST_F(DriverFixture, ALongStallIsOneFrameOfAtMostTheMaximumDeltaTime) {
    Frames(1, 1.0 / 32.0);
    Frames(1, 5.0);  // the process was stopped, a window dragged, a debugger paused it
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, world.time.maximumDeltaTime);
    EXPECT_FLOAT_EQ(world.time.deltaTime, world.time.maximumDeltaTime);
    EXPECT_NEAR(world.time.time, 1.0 / 32.0 + world.time.maximumDeltaTime, 1e-6);
    EXPECT_FLOAT_EQ(world.time.maximumDeltaTime, 1.0f / 3.0f) << "the default";

    world.time.maximumDeltaTime = 0.125f;
    Frames(1, 1.0);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 0.125f);
    Frames(1, 1.0 / 16.0);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 1.0f / 16.0f) << "normal frames follow the clock again";
}

// Two waits of one second each, one on real time and one on game time. resumed is a count so that
// resuming twice would show.
struct RealtimeWaiter : engine::Behaviour {
    int resumed = 0;
    bool gameTimeDone = false;
    engine::Routine WaitReal() {
        co_await engine::WaitSecondsRealtime{1.0f};
        resumed++;
    }
    engine::Routine WaitGame() {
        co_await engine::WaitSeconds{1.0f};
        gameTimeDone = true;
    }
};

TEST_F(DriverFixture, APausedGameStillCountsRealTime) {
    auto* waiter = world.CreateObject("waiter")->AddComponent<RealtimeWaiter>();
    Frames(1, 1.0 / 16.0);
    world.time.timeScale = 0.0f;
    waiter->StartRoutine(waiter->WaitReal());
    waiter->StartRoutine(waiter->WaitGame());
    double gameTime = world.time.time;
    Frames(15, 1.0 / 16.0);  // 15/16 s
    EXPECT_EQ(waiter->resumed, 0);
    // 16 frames make exactly one second; the 17th keeps the test from depending on which frame
    // sees that limit reached.
    Frames(2, 1.0 / 16.0);
    EXPECT_EQ(waiter->resumed, 1) << "one real second, at 16 frames a second";
    EXPECT_FALSE(waiter->gameTimeDone);
    EXPECT_DOUBLE_EQ(world.time.time, gameTime) << "game time stood still";
    EXPECT_FLOAT_EQ(world.time.deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 1.0f / 16.0f);
}

TEST(FrameDriver, AFixedStepIgnoresTheClockButPacesOnIt) {
    World world;
    ManualClock clock;
    FramePacing pacing;
    pacing.fixedStep = 1.0f / 64.0f;
    pacing.minFrameSeconds = 1.0 / 32.0;
    FrameDriver driver(world, clock, pacing);
    for (int i = 0; i < 8; ++i) {
        // The clock moves by 0 and 1 s in turn, yet world time must come to 8 steps of 1/64.
        clock.Advance(i % 2 ? 1.0 : 0.0);  // a jittery machine
        driver.Frame();
        driver.Pace();
    }
    EXPECT_DOUBLE_EQ(world.time.unscaledTime, 8.0 / 64.0);
    EXPECT_FLOAT_EQ(world.time.deltaTime, 1.0f / 64.0f);
}

TEST(FrameDriver, PacingWaitsOutShortFramesAndDoesNotRushAfterALongOne) {
    World world;
    ManualClock clock;
    FramePacing pacing;
    pacing.minFrameSeconds = 1.0 / 64.0;
    FrameDriver driver(world, clock, pacing);
    for (int i = 0; i < 4; ++i) {
        driver.Frame();
        driver.Pace();  // the frame itself took no time
    }
    EXPECT_DOUBLE_EQ(clock.Now(), 4.0 / 64.0);
    // The clock has not moved before the first Frame, so that frame lasts 0 and the next three
    // 1/64 each.
    EXPECT_DOUBLE_EQ(world.time.unscaledTime, 3.0 / 64.0) << "the first frame counts from the driver's creation";

    clock.Advance(2.0);  // a set-up that is no frame of the game's
    // Restart makes the driver forget the 2 s just passed, so the next frame measures only the
    // 1/64 that follows.
    driver.Restart();
    clock.Advance(1.0 / 64.0);
    driver.Frame();
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 1.0f / 64.0f);
    driver.Pace();

    clock.Advance(1.0);
    driver.Frame();
    double after = clock.Now();
    driver.Pace();
    EXPECT_DOUBLE_EQ(clock.Now(), after) << "far behind: no sleep, and no burst of short frames";
    driver.Frame();
    driver.Pace();
    EXPECT_DOUBLE_EQ(clock.Now(), after + 1.0 / 64.0);
}

TEST(FrameDriver, AnInterruptRunsTheQuitSequence) {
    testing_support::CallLog log;
    World world;
    ManualClock clock;
    FrameDriver driver(world, clock);
    std::atomic<bool> interrupt{false};
    driver.WatchInterrupt(&interrupt);
    // With updates left out, Awake, OnEnable and Start fill log[0] to log[2], which puts the quit
    // call at log[3].
    world.Instantiate(testing_support::RecorderTemplate(&log, "a"))->GetComponent<testing_support::Recorder>()
        ->recordUpdates = false;
    clock.Advance(1.0 / 64.0);
    driver.Frame();
    EXPECT_FALSE(world.hasQuit());
    // The driver was given the address of this flag and notices the change in its next Frame.
    interrupt = true;
    clock.Advance(1.0 / 64.0);
    driver.Frame();
    EXPECT_TRUE(driver.interrupted());
    EXPECT_TRUE(world.hasQuit()) << "at the end of the interrupted frame";
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[3], "a:OnApplicationQuit");
    uint64_t frames = world.time.frameCount;
    driver.Frame();
    EXPECT_EQ(world.time.frameCount, frames) << "a quit world is not stepped";
}

}  // namespace
