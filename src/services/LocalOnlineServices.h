#pragma once
// Online services that stay on this machine: the player and analytics ids live
// in online-services.json in the data folder, and each event recorded while
// collection is on is one JSON line of analytics.jsonl there:
//   {"name":"dayStarted","parameters":{"day":{"type":"int","value":3}},"time":12.5}
// "time" is real seconds since the game started, as the world counts it.

#include <functional>
#include <string>

#include "services/OnlineServices.h"

namespace services {

class LocalOnlineServices final : public IOnlineServices {
public:
    LocalOnlineServices(std::string dataDir, std::function<double()> clock);

    Status Initialize(const InitOptions& options) override;
    bool initialized() const override { return initialized_; }
    const std::string& environmentName() const override { return environment_; }
    bool isSignedIn() const override { return !playerId_.empty(); }
    Status SignInAnonymously() override;
    const std::string& playerId() const override { return playerId_; }
    Status SetCollectionEnabled(bool on) override;
    bool collectionEnabled() const override { return collecting_; }
    std::vector<std::string> CheckForRequiredConsents() override { return {}; }
    const std::string& analyticsUserId() const override { return userId_; }
    void RecordEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    std::string eventsPath() const;
    std::string idsPath() const;

private:
    void LoadIds();
    void SaveIds();

    std::string dataDir_;
    std::function<double()> clock_;
    bool initialized_ = false;
    bool collecting_ = false;
    bool idsUnreadable_ = false;  // an unreadable ids file is left for the player to look at
    std::string environment_;
    std::string storedPlayerId_;
    std::string playerId_;
    std::string userId_;
    bool writeErrorLogged_ = false;
};

// One JSON line of the event log (without the newline).
std::string AnalyticsEventLine(const std::string& name, const AnalyticsParameters& parameters, double time);

}  // namespace services
