/*
 * Records requests, then answers through a posted world task or parks the id until Release; a weak
 * token drops answers whose probe has been destroyed.
 */
#include "support/MemoryNetworkProbe.h"

#include "engine/core/World.h"

namespace services {

void MemoryNetworkProbe::Send(uint64_t id, const ProbeRequest& request) {
    requests.push_back(request);
    if (hold) {
        held_.push_back(id);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // Copied now, so changing `answer` afterwards does not alter this reply.
    ProbeAnswer a = answer;
    world_.Post([this, alive, id, a] {
        if (!alive.expired()) Deliver(id, a);
    });
}

void MemoryNetworkProbe::Release(const ProbeAnswer& a) {
    std::weak_ptr<int> alive = alive_;
    for (uint64_t id : held_)
        world_.Post([this, alive, id, a] {
            if (!alive.expired()) Deliver(id, a);
        });
    held_.clear();
}

}  // namespace services
