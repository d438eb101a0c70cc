#pragma once
// Fetches the five remote values at start-up: the analytics switches, the
// advert-loading view of a won day and the forced update. One instance lives
// for the whole run; read it through Instance().

#include <string>

#include "data/AnalyticsRemoteConfigSettings.h"
#include "data/Singleton.h"
#include "services/RemoteConfig.h"
#include "services/Signal.h"
#include "services/Status.h"

namespace Quellmarch {

class RemoteConfigSettings final : public PersistentSingleton<RemoteConfigSettings> {
public:
    bool enableAnalytics = true;
    std::string androidVersion;
    AnalyticsRemoteConfigSettings analyticsSettings;
    bool forceUpdate = true;
    bool mandatoryAds = false;

    // Starts the online services and signs the player in, anonymously if needed.
    services::Status InitializeServices();
    void ApplyRemoteSettings(const services::FetchResponse& response);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyAnalyticsSettings(const std::string& text);

    services::Connection fetchCompleted_;
};

}  // namespace Quellmarch
