#pragma once
// An event without arguments that scenes bind handlers to. Handlers may add
// or remove handlers while it is raised; a failing handler is logged and the
// rest still run.

#include <functional>
#include <utility>
#include <vector>

namespace Quellmarch {

class LevelEvent {
public:
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke();

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

}  // namespace Quellmarch
