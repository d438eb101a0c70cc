#pragma once
// The one listener mechanism, for main-thread use. Raising works over a
// snapshot, so a handler may connect or disconnect handlers (itself included)
// while notified: one disconnected meanwhile is not called, one connected
// meanwhile waits for the next raise. A handler that throws is logged and the
// rest still run. A Connection disconnects when it goes, and is harmless once
// the signal is gone. Events that components expose (buttons, level events,
// scene loads) are thin wrappers over it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guarded.h"

namespace engine {

namespace detail {
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Has(uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(Connection&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            core_ = std::move(o.core_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    bool connected() const {
        auto core = core_.lock();
        return core && core->Has(id_);
    }

private:
    std::weak_ptr<detail::SignalCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // `failure` starts the log line of a handler that throws.
    explicit Signal(std::string failure = "Exception in a listener")
        : core_(std::make_shared<Core>()), failure_(std::move(failure)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        uint64_t id = core_->nextId++;
        core_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Connection(core_, id);
    }

    // Handlers in connection order.
    void operator()(Args... args) const {
        std::shared_ptr<Core> core = core_;  // a handler may destroy the signal's owner
        std::string failure = failure_;
        std::vector<Slot> snapshot = core->slots;
        for (const Slot& s : snapshot)
            if (core->Has(s.id) && *s.fn) GuardedCall(failure, [&] { (*s.fn)(args...); });
    }

    void DisconnectAll() { core_->slots.clear(); }
    size_t size() const { return core_->slots.size(); }
    bool empty() const { return core_->slots.empty(); }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Handler> fn;
    };
    struct Core final : detail::SignalCore {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        void Remove(uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if (it->id == id) {
                    slots.erase(it);
                    return;
                }
        }
        bool Has(uint64_t id) const override {
            for (const Slot& s : slots)
                if (s.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Core> core_;
    std::string failure_;
};

// A signal whose handlers are named by number, for events whose callers keep
// an id rather than a Connection (authored scenes, buttons).
template <class... Args>
class ListenerList {
public:
    explicit ListenerList(std::string failure = "Exception in a listener") : signal_(std::move(failure)) {}

    int Add(std::function<void(Args...)> handler) {
        int id = nextId_++;
        connections_.emplace_back(id, signal_.Connect(std::move(handler)));
        return id;
    }
    void Remove(int id) {
        std::erase_if(connections_, [&](const auto& c) { return c.first == id; });
    }
    void Clear() { connections_.clear(); }
    int count() const { return static_cast<int>(connections_.size()); }
    void operator()(Args... args) const { signal_(args...); }

private:
    Signal<Args...> signal_;
    std::vector<std::pair<int, Connection>> connections_;
    int nextId_ = 1;
};

}  // namespace engine
