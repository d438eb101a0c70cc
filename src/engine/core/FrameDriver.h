#pragma once
// Drives a world one frame at a time for whichever front end runs it (the
// window or the headless loop): measures the frame on a monotonic clock,
// clamps it to Time::maximumDeltaTime so a stall is one long frame rather
// than a jump, and steps the world with it. Where a run must repeat exactly
// (--frames, screenshots, tests, --fixed-step) every frame is a fixed step and
// the clock only paces. An interrupt (Ctrl-C, SIGTERM) asks the world to quit,
// so the quit sequence runs as on any other quit.

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class Clock;
class World;

struct FramePacing {
    std::optional<float> fixedStep;  // seconds each frame advances, whatever the clock says
    double minFrameSeconds = 0.0;    // Pace() keeps frames at least this long; 0 runs flat out
};

class FrameDriver {
public:
    static constexpr float kDefaultFixedStep = 1.0f / 60.0f;

    FrameDriver(World& world, Clock& clock, FramePacing pacing = {});

    // A flag set from a signal handler; checked before each frame.
    void WatchInterrupt(const std::atomic<bool>* flag) { interrupt_ = flag; }

    // One frame of the world. The first one counts from the driver's creation
    // or the last Restart.
    void Frame();
    // The next frame counts from now: after a long set-up (opening a window)
    // that is no frame of the game's.
    void Restart();
    // Waits out the rest of the frame's minimum length (after drawing it).
    void Pace();

    uint64_t frames() const { return frames_; }
    // The time the last frame stepped the world by, before the time scale.
    float lastDeltaTime() const { return lastDelta_; }
    bool interrupted() const { return interrupted_; }

private:
    World& world_;
    Clock& clock_;
    FramePacing pacing_;
    const std::atomic<bool>* interrupt_ = nullptr;
    double last_;
    double nextPace_;
    float lastDelta_ = 0.0f;
    uint64_t frames_ = 0;
    bool interrupted_ = false;
};

// Points SIGINT and SIGTERM at one flag and returns it. Signals are per
// process, so this flag is too; each run's driver watches it.
const std::atomic<bool>& CatchInterrupts();

}  // namespace engine
