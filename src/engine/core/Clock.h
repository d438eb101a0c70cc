#pragma once
// Where the frame driver reads the time. Only the driver asks a clock; game
// code reads World::time.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never goes back.
    virtual double Now() = 0;
    // Returns once Now() has reached seconds (at once when it has).
    virtual void SleepUntil(double seconds) = 0;
};

// The machine's monotonic clock.
class SteadyClock final : public Clock {
public:
    double Now() override;
    void SleepUntil(double seconds) override;
};

// A clock that moves only when told: tests, tools, replays.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : now_(start) {}
    double Now() override { return now_; }
    void SleepUntil(double seconds) override {
        if (seconds > now_) now_ = seconds;
    }
    void Advance(double seconds) {
        if (seconds > 0.0) now_ += seconds;
    }

private:
    double now_;
};

}  // namespace engine
