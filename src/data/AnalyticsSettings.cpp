/*
 * Brings the online services up in a fixed order: initialise, choose whether to collect, then
 * check for consents. A failed initialisation or collection setting is logged and ends Start, so
 * the later steps do not run.
 */
#include "data/AnalyticsSettings.h"

#include <string>

#include "data/RemoteConfigSettings.h"
#include "engine/core/Log.h"
#include "services/ServiceHub.h"
#include "services/ServiceSettings.h"

namespace Quellmarch {

void AnalyticsSettings::Start() {
    services::IOnlineServices& online = services::ServiceHub::Of(world()).online();
    const bool development = services::CurrentServiceSettings(world()).developmentBuild;
    auto fail = [](const std::string& why) {
        engine::Log::Error("Unhandled error in an asynchronous task: " + why);
    };

    services::InitOptions options;
    if (development) options.environmentName = "development";
    if (services::Status s = online.Initialize(options); !s) return fail(s.error);

    bool collect = false;
    // A development build leaves collection off and does not need the remote configuration holder;
    // elsewhere its absence ends Start before the collection setting is touched.
    if (!development) {
        RemoteConfigSettings* remote = RemoteConfigSettings::Instance(world());
        if (!remote) return fail("the remote configuration holder does not exist");
        collect = remote->enableAnalytics;
    }
    if (services::Status s = online.SetCollectionEnabled(collect); !s) return fail(s.error);

    online.CheckForRequiredConsents();  // asked as the service expects; the answer is not used
    engine::Log::Info("Analytics user id: " + online.analyticsUserId());
}

}  // namespace Quellmarch
