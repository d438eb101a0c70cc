#include "services/NetworkProbe.h"

namespace services {

std::shared_ptr<const ProbeCall> INetworkProbe::Head(const ProbeRequest& request, engine::Behaviour* owner,
                                                     ProbeCallback done) {
    uint64_t id = nextId_++;
    auto call = std::make_shared<ProbeCall>();
    pending_[id] = Pending{call, engine::Handle<engine::Behaviour>(owner), owner != nullptr, std::move(done)};
    Send(id, request);
    return call;
}

void INetworkProbe::Deliver(uint64_t id, const ProbeAnswer& answer) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending p = std::move(it->second);
    pending_.erase(it);
    p.call->answer_ = answer;
    p.call->done_ = true;
    if (p.hadOwner && !p.owner.Get()) {
        p.call->dropped_ = true;
        return;
    }
    if (p.done) p.done(answer);
}

}  // namespace services
