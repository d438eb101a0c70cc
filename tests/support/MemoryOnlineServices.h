#pragma once
// In-memory online services for tests: records what the game asked for and can
// be told to fail a step.

#include <string>
#include <vector>

#include "services/OnlineServices.h"

namespace services {

class MemoryOnlineServices final : public IOnlineServices {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };

    // Scripted failures: a non-empty text makes that call fail with it.
    std::string failInitialize;
    std::string failSignIn;
    std::string failCollection;

    std::vector<Event> events;                 // recorded while collection was on
    std::vector<InitOptions> initializeCalls;
    std::vector<bool> collectionCalls;
    int signInCalls = 0;
    int consentQueries = 0;

    Status Initialize(const InitOptions& options) override;
    bool initialized() const override { return initialized_; }
    const std::string& environmentName() const override { return environment_; }
    bool isSignedIn() const override { return !playerId_.empty(); }
    Status SignInAnonymously() override;
    const std::string& playerId() const override { return playerId_; }
    Status SetCollectionEnabled(bool on) override;
    bool collectionEnabled() const override { return collecting_; }
    std::vector<std::string> CheckForRequiredConsents() override;
    const std::string& analyticsUserId() const override { return userId_; }
    void RecordEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    bool initialized_ = false;
    bool collecting_ = false;
    std::string environment_;
    std::string playerId_;
    std::string userId_ = "memory-analytics-user";
};

}  // namespace services
