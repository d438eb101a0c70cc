#pragma once
// The network probe: one HTTP HEAD request in the background, its answer
// handed back on the main thread at the start of a later frame. An answer
// whose owner has been destroyed meanwhile is dropped.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace services {

struct ProbeRequest {
    std::string url;
    float timeoutSeconds = 5.0f;
};

struct ProbeAnswer {
    int responseCode = 0;
    bool networkError = false;  // no answer at all: no address, refused, unreachable, timed out
    bool httpError = false;     // an answer with a status of 400 or more
    std::string error;          // what went wrong, for either error

    // Connected: no network error, no HTTP error and status 200.
    bool connected() const { return !networkError && !httpError && responseCode == 200; }
};

// A request in flight; read it on the main thread.
class ProbeCall {
public:
    bool done() const { return done_; }
    bool dropped() const { return dropped_; }  // its owner was gone when the answer came
    const ProbeAnswer& answer() const { return answer_; }

private:
    friend class INetworkProbe;
    bool done_ = false;
    bool dropped_ = false;
    ProbeAnswer answer_;
};

using ProbeCallback = std::function<void(const ProbeAnswer&)>;

class INetworkProbe {
public:
    virtual ~INetworkProbe() = default;

    // owner may be null (the answer is then always delivered); done may be
    // empty (poll the call instead, as a routine does with WaitUntil).
    std::shared_ptr<const ProbeCall> Head(const ProbeRequest& request, engine::Behaviour* owner, ProbeCallback done);

    // Requests whose answers have not been handed back yet.
    size_t pending() const { return pending_.size(); }
    // Once a frame on the main thread.
    virtual void Tick() {}

protected:
    // Starts the request; its answer goes to Deliver(id, ...) on the main thread.
    virtual void Send(uint64_t id, const ProbeRequest& request) = 0;
    void Deliver(uint64_t id, const ProbeAnswer& answer);

private:
    struct Pending {
        std::shared_ptr<ProbeCall> call;
        engine::Handle<engine::Behaviour> owner;
        bool hadOwner = false;
        ProbeCallback done;
    };
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 1;
};

}  // namespace services
