#pragma once
// The network probe over libcurl: each request runs on a worker thread of its
// own, limited to http and https, without proxies for loopback addresses. An
// empty address sends nothing and answers with a network error. Destroying the
// probe stops the requests in flight and waits for their threads.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/NetworkProbe.h"

namespace services {

class CurlNetworkProbe final : public INetworkProbe {
public:
    explicit CurlNetworkProbe(engine::World& world);
    ~CurlNetworkProbe() override;

    void Tick() override;  // joins finished workers
    size_t workers() const { return jobs_.size(); }

protected:
    void Send(uint64_t id, const ProbeRequest& request) override;

private:
    // Open while this probe lives; workers post answers only through it.
    struct Gate {
        std::mutex mutex;
        bool open = true;
    };
    struct Job {
        std::atomic<bool> cancel{false};
        std::atomic<bool> finished{false};
        std::thread thread;
    };

    // Any thread: queues the answer for the main thread.
    void Post(uint64_t id, const ProbeAnswer& answer);

    engine::World& world_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    std::vector<std::unique_ptr<Job>> jobs_;
};

// The blocking request a worker runs; cancel stops it within a few
// hundredths of a second.
ProbeAnswer RunHeadRequest(const ProbeRequest& request, const std::atomic<bool>& cancel,
                           const std::string& userAgent = "Quellmarch");

}  // namespace services
