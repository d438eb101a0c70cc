/*
 * Turns clock readings into world steps. Frame measures from last_, Pace sleeps until nextPace_,
 * and Restart sets both to the present. Time slept in Pace is part of what the next Frame
 * measures.
 */
#include "engine/core/FrameDriver.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepUntil(double seconds) {
    using namespace std::chrono;
    auto due = steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds)));
    std::this_thread::sleep_until(due);
}

FrameDriver::FrameDriver(World& world, Clock& clock, FramePacing pacing)
    : world_(world), clock_(clock), pacing_(pacing), last_(clock.Now()), nextPace_(last_) {}

void FrameDriver::Frame() {
    if (world_.hasQuit()) return;
    // The flag stays set once raised, so interrupted_ makes sure Quit is requested from here only
    // once.
    if (interrupt_ && interrupt_->load() && !interrupted_) {
        interrupted_ = true;
        Log::Info("Interrupted: quitting");
        world_.Quit();  // the quit sequence runs at the end of this frame
    }
    double now = clock_.Now();
    float dt;
    if (pacing_.fixedStep) {
        dt = *pacing_.fixedStep;
    } else {
        // With a maximumDeltaTime of 0.1, a gap of 2.5 s steps 0.1; the other 2.4 s are dropped,
        // since last_ still moves to now.
        double measured = std::max(0.0, now - last_);
        dt = static_cast<float>(std::min(measured, static_cast<double>(world_.time.maximumDeltaTime)));
    }
    last_ = now;
    lastDelta_ = dt;
    frames_++;
    world_.Step(dt);
}

void FrameDriver::Restart() {
    last_ = clock_.Now();
    nextPace_ = last_;
}

void FrameDriver::Pace() {
    if (pacing_.minFrameSeconds <= 0.0) return;
    // Counts from the previous deadline, not from waking, so late wake-ups don't add up: with a
    // 0.020 minimum, waking at 1.023 for 1.020 still makes the next deadline 1.040.
    nextPace_ += pacing_.minFrameSeconds;
    double now = clock_.Now();
    // Far behind (a stall, a slow machine): start counting again from now
    // instead of rushing frames to catch up.
    if (nextPace_ < now - 0.1) nextPace_ = now;
    clock_.SleepUntil(nextPace_);
}

namespace {

std::atomic<bool> g_interrupted{false};

// Only stores to an atomic, as little else is allowed inside a signal handler.
void OnInterrupt(int) { g_interrupted.store(true); }

}  // namespace

const std::atomic<bool>& CatchInterrupts() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    return g_interrupted;
}

}  // namespace engine
