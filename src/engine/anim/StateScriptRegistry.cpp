#include "engine/anim/StateScriptRegistry.h"

#include <exception>
#include <map>
#include <set>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
    std::map<std::string, StateScriptFactory, std::less<>> factories;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

void StateScriptRegistry::Register(std::string name, StateScriptFactory factory) {
    Registry& r = Reg();
    r.reportedMissing.erase(name);
    r.factories[std::move(name)] = std::move(factory);
}

void StateScriptRegistry::Unregister(std::string_view name) {
    auto& f = Reg().factories;
    auto it = f.find(name);
    if (it != f.end()) f.erase(it);
}

bool StateScriptRegistry::IsRegistered(std::string_view name) { return Reg().factories.count(name) > 0; }

std::unique_ptr<StateScript> StateScriptRegistry::Create(std::string_view name, const json::Value& settings) {
    Registry& r = Reg();
    auto it = r.factories.find(name);
    if (it == r.factories.end() || !it->second) {
        if (r.reportedMissing.insert(std::string(name)).second)
            Log::Warning("State script \"" + std::string(name) + "\" is not registered; its states run without it");
        return nullptr;
    }
    std::unique_ptr<StateScript> made;
    GuardedCall([&] { return "State script \"" + std::string(name) + "\" could not be created"; },
                [&] { made = it->second(settings); });
    return made;
}

}  // namespace engine
