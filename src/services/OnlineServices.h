#pragma once
// The engine maker's online services as the game uses them: start-up,
// anonymous sign-in and analytics. All calls are made on the main thread and
// complete before they return.

#include <string>
#include <vector>

#include "services/AnalyticsValue.h"
#include "services/Status.h"

namespace services {

struct InitOptions {
    std::string environmentName;  // empty: the default (production) environment
};

class IOnlineServices {
public:
    virtual ~IOnlineServices() = default;

    // A second call changes nothing and succeeds.
    virtual Status Initialize(const InitOptions& options) = 0;
    virtual bool initialized() const = 0;
    virtual const std::string& environmentName() const = 0;

    virtual bool isSignedIn() const = 0;
    virtual Status SignInAnonymously() = 0;
    virtual const std::string& playerId() const = 0;

    // Events are recorded only while collection is on; it starts off.
    virtual Status SetCollectionEnabled(bool on) = 0;
    virtual bool collectionEnabled() const = 0;
    virtual std::vector<std::string> CheckForRequiredConsents() = 0;
    virtual const std::string& analyticsUserId() const = 0;
    virtual void RecordEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace services
