/*
 * Suspends routines and records what they wait for, so that the world's frame loop can wake them.
 * An awaiter stores its wait in the promise; World::WaitSatisfied reads it on later passes and the
 * routine resumes once it is met. An awaited child becomes an entry of its own in the world, and
 * task handles reach that world through a weak pointer.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing inside the guard lets it handle the exception in flight; the coroutine then goes
    // on to its final suspend and counts as ended.
    GuardedCall("Exception in a routine", [] { throw; });
}

namespace {
void SetWait(Routine::HandleType h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait.kind = kind;
    p.wait.until = until;
    p.wait.frame = p.world ? p.world->time.frameCount : 0;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::HandleType h) const {
    World* w = h.promise().world;
    SetWait(h, WaitKind::Seconds, (w ? w->time.time : 0.0) + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::HandleType h) const {
    World* w = h.promise().world;
    SetWait(h, WaitKind::RealSeconds, (w ? w->time.realtimeSinceStartup : 0.0) + seconds);
}

void NextFrame::await_suspend(Routine::HandleType h) const { SetWait(h, WaitKind::NextFrame, 0.0); }

void EndOfFrame::await_suspend(Routine::HandleType h) const { SetWait(h, WaitKind::EndOfFrame, 0.0); }

void WaitUntil::await_suspend(Routine::HandleType h) {
    SetWait(h, WaitKind::Until, 0.0);
    h.promise().wait.condition = std::move(condition);
}

// False keeps the parent running: the child found no world or owner to belong to, or it ended
// before its first wait.
bool Routine::ChildAwaiter::await_suspend(HandleType parent) {
    World* w = parent.promise().world;
    World::RoutineEntry* pe = w ? w->FindRoutine(parent.promise().id) : nullptr;
    Behaviour* owner = pe ? pe->owner.Get() : nullptr;
    if (!w || !owner) {
        child.destroy();
        child = {};
        return false;
    }
    uint64_t id = w->AddRoutine(owner, child, parent.promise().id);
    HandleType c = child;
    // The world's entry owns the frame from here on, so the awaiter lets go of it.
    child = {};
    c.promise().wait = WaitState{};
    c.resume();
    if (c.done()) {
        if (World::RoutineEntry* ce = w->FindRoutine(id)) ce->finished = true;
        return false;  // parent goes on at once
    }
    SetWait(parent, WaitKind::Child, 0.0);
    parent.promise().wait.child = id;
    return true;
}

TaskHandle::TaskHandle(const World* world, uint64_t id, bool isRoutine)
    : id_(id), routine_(isRoutine) {
    if (world) world_ = world->ref();
}

void TaskHandle::Cancel() {
    if (auto w = world_.lock()) (*w)->CancelTask(id_, routine_);
}

bool TaskHandle::IsRunning() const {
    auto w = world_.lock();
    return w && (*w)->IsTaskRunning(id_, routine_);
}

}  // namespace engine
