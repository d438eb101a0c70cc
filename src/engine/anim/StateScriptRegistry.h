#pragma once
// Factories of state scripts by the name a controller gives them, one
// registry per world. The game registers its scripts when it sets up a world;
// an animator creates one instance per state that names a script when its
// controller is assigned.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/StateScript.h"
#include "engine/core/Json.h"

namespace engine {

// Gets the state's "settings" object from the controller (null when none).
using StateScriptFactory = std::function<std::unique_ptr<StateScript>(const json::Value& settings)>;

class World;

class StateScriptRegistry {
public:
    // The world's registry (a context of the world).
    static StateScriptRegistry& Of(World& world);

    void Register(std::string name, StateScriptFactory factory);
    template <class T>
    void Register(std::string name) {
        Register(std::move(name), [](const json::Value&) { return std::make_unique<T>(); });
    }
    void Unregister(std::string_view name);
    bool IsRegistered(std::string_view name) const;
    // nullptr when no factory has that name (logged once per name) or the
    // factory fails (logged).
    std::unique_ptr<StateScript> Create(std::string_view name, const json::Value& settings);

private:
    std::map<std::string, StateScriptFactory, std::less<>> factories_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
