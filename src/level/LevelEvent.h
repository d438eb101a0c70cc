#pragma once
// An event without arguments that scenes bind handlers to, over the engine's
// listener mechanism: handlers may add or remove handlers while it is raised;
// a failing handler is logged and the rest still run.

#include <functional>

#include "engine/core/Signal.h"

namespace Quellmarch {

class LevelEvent {
public:
    int AddListener(std::function<void()> handler) { return listeners_.Add(std::move(handler)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return listeners_.count(); }
    void Invoke() { listeners_(); }

private:
    engine::ListenerList<> listeners_{"Event handler failed"};
};

}  // namespace Quellmarch
