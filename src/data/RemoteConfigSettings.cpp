/*
 * Signs the player in at start-up, fetches the remote values and copies them over the fields'
 * built-in ones. Start does this in a fixed order: sign in, subscribe to the completed fetch, then
 * request it. The response comes back through ApplyRemoteSettings, which fills the fields,
 * switches analytics collection and then decides whether the player is sent to the store. A failed
 * sign-in ends the sequence before any request.
 */
#include "data/RemoteConfigSettings.h"

#include "data/ConfigEnvironments.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "services/Device.h"
#include "services/ServiceHub.h"
#include "services/ServiceSettings.h"

namespace Quellmarch {

namespace {
constexpr const char* kStoreLink = "market://details?id=";
}

// The environment name travels in the options, so it has to be chosen before Initialize. A player
// who is already signed in keeps that session and Ok is returned.
services::Status RemoteConfigSettings::InitializeServices() {
    services::IOnlineServices& online = services::ServiceHub::Of(world()).online();
    services::InitOptions options;
    if (services::CurrentServiceSettings(world()).developmentBuild) options.environmentName = "development";
    services::Status s = online.Initialize(options);
    if (!s) return s;
    if (!online.isSignedIn()) return online.SignInAnonymously();
    return services::Status::Ok();
}

void RemoteConfigSettings::Start() {
    services::Status s = InitializeServices();
    if (!s) {
        // The values before any fetch stay in force.
        engine::Log::Error("Unhandled error in an asynchronous task: " + s.error);
        return;
    }
    services::IRemoteConfig& remote = services::ServiceHub::Of(world()).remoteConfig();
    // Connected before the request goes out, so that even a response delivered at once finds its
    // handler.
    fetchCompleted_ =
        remote.fetchCompleted.Connect([this](const services::FetchResponse& r) { ApplyRemoteSettings(r); });
    if (services::CurrentServiceSettings(world()).developmentBuild)
        remote.SetEnvironmentId(ConfigEnvironments::EnvironmentId(world(), ConfigEnvironment::Development));
    remote.FetchConfigs(engine::json::Value::object(), engine::json::Value::object());
}

// The handler holds a bare this; a response arriving after the component is gone would otherwise
// call into a dead object.
void RemoteConfigSettings::OnDestroy() { fetchCompleted_.Disconnect(); }

void RemoteConfigSettings::ApplyAnalyticsSettings(const std::string& text) {
    // A broken value changes no switch; the other values still apply.
    std::string error;
    auto doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Remote configuration: AnalyticsSettings is not a JSON object (" + text +
                           "); the analytics switches stay as they are");
        return;
    }
    // Reads onto the current switches, and fields of the wrong type are gathered in the report, so
    // one bad field does not stop the others.
    engine::json::ReadReport report;
    engine::json::FromValue(*doc, analyticsSettings, &report);
    for (const std::string& field : report.wrongType)
        engine::Log::Error("Remote configuration: AnalyticsSettings." + field +
                           " is not a bool; that switch stays as it is");
}

// Only a Remote response writes the fields. Cached and Default ones just log, yet the version
// check at the end runs for every origin on whatever the fields then hold.
void RemoteConfigSettings::ApplyRemoteSettings(const services::FetchResponse& response) {
    services::ServiceHub& hub = services::ServiceHub::Of(world());
    switch (response.origin) {
        case services::ConfigOrigin::Remote: {
            engine::Log::Info("New settings loaded this session; update values accordingly.");
            services::IRemoteConfig& remote = hub.remoteConfig();
            // A missing key gives the fallback named here, not the field's earlier value:
            // forceUpdate starts true but becomes false when the response lacks it.
            enableAnalytics = remote.GetBool("EnableAnalytics", false);
            androidVersion = remote.GetString("AndroidVersion", "");
            ApplyAnalyticsSettings(remote.GetJson("AnalyticsSettings", "{}"));
            forceUpdate = remote.GetBool("ForceUpdate", false);
            mandatoryAds = remote.GetBool("MandatoryAds", false);
            services::Status s = hub.online().SetCollectionEnabled(enableAnalytics);
            if (!s) engine::Log::Error("Analytics collection not switched: " + s.error);
            engine::Log::Info(std::string("enableAnalytics: ") + (enableAnalytics ? "True" : "False") +
                              " androidVersion: " + androidVersion +
                              " Application.version: " + services::Device::ApplicationVersion(world()));
            break;
        }
        case services::ConfigOrigin::Cached:
            engine::Log::Info("No settings loaded this session; using cached values from a previous session.");
            break;
        case services::ConfigOrigin::Default:
            engine::Log::Info("No settings loaded this session; using default values.");
            break;
    }
    // Any difference in version text counts, not only an older one: with "1.3" installed and "1.2"
    // configured, a forced update still opens the store and quits. An empty androidVersion, as
    // before any fetch, forces nothing.
    if (!androidVersion.empty() && androidVersion != services::Device::ApplicationVersion(world()) && forceUpdate) {
        services::Device::OpenUrl(world(), kStoreLink + services::Device::ApplicationIdentifier());
        services::Device::Quit(world());
    }
}

}  // namespace Quellmarch
