#pragma once
// Remote configuration on this machine. remote-config.json in the data folder
// plays the server's answer (origin Remote) and is kept as the cache,
// remote-config-cache.json; without it (or when it cannot be used) the cache
// answers (Cached), and without that the defaults (Default). The file is a
// JSON object of key to value, for example
//   {"EnableAnalytics": true, "AndroidVersion": "0.1.0",
//    "AnalyticsSettings": {"days": true, "equipments": false}}

#include <string>

#include "services/RemoteConfig.h"

namespace services {

class LocalRemoteConfig final : public IRemoteConfig {
public:
    LocalRemoteConfig(engine::World& world, std::string dataDir);

    void SetEnvironmentId(const std::string& id) override { environmentId_ = id; }
    const std::string& environmentId() const override { return environmentId_; }
    void FetchConfigs(const engine::json::Value& userAttributes, const engine::json::Value& appAttributes) override;

    std::string answerPath() const;
    std::string cachePath() const;

private:
    engine::World& world_;
    std::string dataDir_;
    std::string environmentId_;
};

}  // namespace services
