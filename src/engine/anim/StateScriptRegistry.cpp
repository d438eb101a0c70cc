/*
 * Maps names to factories and builds state scripts on request; a name without a usable factory, or
 * a factory that fails, gives null and a log entry instead of stopping the caller.
 */
#include "engine/anim/StateScriptRegistry.h"

#include <exception>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

StateScriptRegistry& StateScriptRegistry::Of(World& world) { return world.Context<StateScriptRegistry>(); }

void StateScriptRegistry::Register(std::string name, StateScriptFactory factory) {
    // Forgetting the earlier report lets the warning appear again if the name is later
    // unregistered and asked for.
    reportedMissing_.erase(name);
    factories_[std::move(name)] = std::move(factory);
}

void StateScriptRegistry::Unregister(std::string_view name) {
    auto it = factories_.find(name);
    if (it != factories_.end()) factories_.erase(it);
}

bool StateScriptRegistry::IsRegistered(std::string_view name) const { return factories_.count(name) > 0; }

std::unique_ptr<StateScript> StateScriptRegistry::Create(std::string_view name, const json::Value& settings) {
    auto it = factories_.find(name);
    // An empty std::function counts as missing, since calling one throws.
    if (it == factories_.end() || !it->second) {
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Warning("State script \"" + std::string(name) + "\" is not registered; its states run without it");
        return nullptr;
    }
    // Stays null when the factory throws, because the assignment inside the guarded call is never
    // reached.
    std::unique_ptr<StateScript> made;
    GuardedCall([&] { return "State script \"" + std::string(name) + "\" could not be created"; },
                [&] { made = it->second(settings); });
    return made;
}

}  // namespace engine
