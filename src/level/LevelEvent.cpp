/*
 * Keeps handlers as id and function pairs and runs them in the order they were added.
 */
#include "level/LevelEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace Quellmarch {

int LevelEvent::AddListener(std::function<void()> handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void LevelEvent::RemoveListener(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void LevelEvent::Invoke() {
    // Iterating a copy lets a handler change the list; one removed mid-raise still runs this time.
    auto snapshot = handlers_;
    for (auto& [id, fn] : snapshot) {
        if (!fn) continue;
        engine::GuardedCall("Event handler failed", fn);
    }
}

}  // namespace Quellmarch
