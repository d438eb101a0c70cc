#pragma once
// Routines: C++ coroutines that the frame loop resumes.
//
//     engine::Routine Blink(Light* l) {
//         for (;;) { l->intensity = 0; co_await engine::WaitSeconds{0.5f}; ... }
//     }
//     StartRoutine(Blink(light));
//
// A routine runs at once up to its first co_await, then resumes in the frame
// loop: waits on game time, real time, the next frame and conditions after
// the frame updates, waits for the end of the frame after rendering. It
// belongs to the component that started it and is dropped, mid-wait, when that
// component is destroyed or its object deactivated.
//
// Write routines as member or free functions taking their arguments by value;
// a lambda's captures do not live as long as the routine it returns.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class World;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;        // game or real time, by kind
    uint64_t frame = 0;        // frame in which the wait began
    std::function<bool()> condition;
    uint64_t child = 0;        // routine id
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        World* world = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    HandleType Release() {
        HandleType h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it as a child and resumes when it has ended.
    struct ChildAwaiter {
        HandleType child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(HandleType parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    HandleType h_;
};

// Game seconds: longer while the game is slowed, still while paused. Even a
// zero wait resumes in a later frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame's rendering (or the next frame's, when already there).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame after the frame updates, the first time in the next frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::HandleType h);
    void await_resume() const noexcept {}
};

// A running routine or delayed action; stopping it drops it mid-wait.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(const World* world, uint64_t id, bool isRoutine);
    void Cancel();
    bool IsRunning() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<World* const> world_;  // the world may be gone by the time the handle is read
    uint64_t id_ = 0;
    bool routine_ = false;
};

using RoutineHandle = TaskHandle;
using DelayHandle = TaskHandle;

}  // namespace engine
