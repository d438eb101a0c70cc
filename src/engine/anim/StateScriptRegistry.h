#pragma once
// Factories of state scripts by the name a controller gives them. The game
// registers its scripts at start-up; an animator creates one instance per
// state that names a script when its controller is assigned.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/StateScript.h"
#include "engine/core/Json.h"

namespace engine {

// Gets the state's "settings" object from the controller (null when none).
using StateScriptFactory = std::function<std::unique_ptr<StateScript>(const json::Value& settings)>;

class StateScriptRegistry {
public:
    static void Register(std::string name, StateScriptFactory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [](const json::Value&) { return std::make_unique<T>(); });
    }
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // nullptr when no factory has that name (logged once per name) or the
    // factory fails (logged).
    static std::unique_ptr<StateScript> Create(std::string_view name, const json::Value& settings);
};

}  // namespace engine
