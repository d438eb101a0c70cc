#pragma once
// Settings of the stand-in services of a world, set by the executable from
// its flags.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace services {

// What the ads stand-in does when asked for an advert (--ads).
enum class AdsMode { Simulate, Unavailable, Fail };

const char* AdsModeName(AdsMode mode);
std::optional<AdsMode> ParseAdsMode(std::string_view text);

// The public address the network probe asks when a player runs the game: it
// answers a plain-HTTP HEAD request with 200. The executable passes it as the
// default of --probe-url.
inline constexpr const char* kPublicProbeUrl = "http://example.com/";

struct ServiceSettings {
    // Development builds start the online services in their "development"
    // environment and keep analytics collection off until remote settings say.
    bool developmentBuild = false;

    AdsMode adsMode = AdsMode::Simulate;    // --ads
    float simulatedAdvertSeconds = 3.0f;    // real seconds a simulated advert stays up

    // Empty: the probe sends nothing and answers with a network error, so a
    // library user or test never reaches outside the machine by accident.
    std::string probeUrl;                   // --probe-url
    float probeTimeoutSeconds = 5.0f;

    // Environment identifiers of the remote configuration service.
    std::string productionEnvironmentId = "6d1f3c2a-9b84-4e07-a5c1-2f8e7d4b9a63";
    std::string developmentEnvironmentId = "b3a97e10-4c5d-4f28-9e61-07d2c8f5a14b";
};

// The settings the services of this world read (see ServiceContext).
ServiceSettings& CurrentServiceSettings(engine::World& world);

}  // namespace services
