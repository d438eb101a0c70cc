#pragma once
// Network probe for tests: no traffic. Each request is answered with
// `answer` at the start of the next frame, or held until Release when
// `hold` is set.

#include <vector>

#include "services/NetworkProbe.h"

namespace services {

class MemoryNetworkProbe final : public INetworkProbe {
public:
    explicit MemoryNetworkProbe(engine::World& world) : world_(world) {}

    ProbeAnswer answer{200, false, false, ""};
    bool hold = false;
    std::vector<ProbeRequest> requests;

    // Answers every held request with a (on the next frame).
    void Release(const ProbeAnswer& a);
    void Release() { Release(answer); }

protected:
    void Send(uint64_t id, const ProbeRequest& request) override;

private:
    engine::World& world_;
    std::vector<uint64_t> held_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
