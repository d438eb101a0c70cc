#pragma once
// Remote configuration for tests: a fetch answers with the values and origin
// set here, on the next frame as the real one does.

#include <string>

#include "services/RemoteConfig.h"

namespace services {

class MemoryRemoteConfig final : public IRemoteConfig {
public:
    explicit MemoryRemoteConfig(engine::World& world) : world_(world) {}

    engine::json::Value answer = engine::json::Value::object();
    ConfigOrigin answerOrigin = ConfigOrigin::Remote;
    int fetchCalls = 0;

    void SetEnvironmentId(const std::string& id) override { environmentId_ = id; }
    const std::string& environmentId() const override { return environmentId_; }
    void FetchConfigs(const engine::json::Value&, const engine::json::Value&) override {
        fetchCalls++;
        Complete(world_, answerOrigin == ConfigOrigin::Default ? engine::json::Value::object() : answer,
                 answerOrigin, "memory", "");
    }

private:
    engine::World& world_;
    std::string environmentId_;
};

}  // namespace services
