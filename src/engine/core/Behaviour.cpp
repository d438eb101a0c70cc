/*
 * Reaches the world through the owning object and leaves timing, routines and hook calls to it, so
 * gameObject_ must be set before these methods are used.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const { return gameObject_->transform(); }
World& Behaviour::world() const { return gameObject_->world(); }
const std::string& Behaviour::name() const { return gameObject_->name(); }

// The flag is stored even before Awake or on an inactive object, but the world is told only when
// the component can change state now. Checking enabledNow_ keeps it from being enabled or disabled
// twice.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledNow_)
        world().EnableNow(this);
    else if (!enabled && enabledNow_)
        world().DisableNow(this);
}

DelayHandle Behaviour::Delay(std::function<void()> action, float seconds) {
    return world().Delay(this, std::move(action), seconds);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }

void Behaviour::StopAllRoutines() { world().StopRoutinesOf(this); }

}  // namespace engine
