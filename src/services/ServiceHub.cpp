#include "services/ServiceHub.h"

#include "services/CurlNetworkProbe.h"
#include "services/Files.h"
#include "services/LocalOnlineServices.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceSettings.h"
#include "services/SimulatedAdsSdk.h"

namespace services {

ServiceHub::~ServiceHub() {
    // The probe first: its workers may still be posting to the world.
    probe_.reset();
    ads_.reset();
    remoteConfig_.reset();
    online_.reset();
}

IOnlineServices& ServiceHub::online() {
    if (!online_) {
        engine::World* w = &world_;
        online_ = std::make_unique<LocalOnlineServices>(CurrentPaths(world_).dataDir,
                                                        [w] { return w->time.realtimeSinceStartup; });
    }
    return *online_;
}

IRemoteConfig& ServiceHub::remoteConfig() {
    if (!remoteConfig_) remoteConfig_ = std::make_unique<LocalRemoteConfig>(world_, CurrentPaths(world_).dataDir);
    return *remoteConfig_;
}

IAdsSdk& ServiceHub::ads() {
    if (!ads_) {
        const ServiceSettings& s = CurrentServiceSettings(world_);
        ads_ = std::make_unique<SimulatedAdsSdk>(s.adsMode, s.simulatedAdvertSeconds);
    }
    return *ads_;
}

INetworkProbe& ServiceHub::probe() {
    if (!probe_) probe_ = std::make_unique<CurlNetworkProbe>(world_);
    return *probe_;
}

std::shared_ptr<const ProbeCall> ServiceHub::Probe(engine::Behaviour* owner, ProbeCallback done) {
    const ServiceSettings& s = CurrentServiceSettings(world_);
    return probe().Head(ProbeRequest{s.probeUrl, s.probeTimeoutSeconds}, owner, std::move(done));
}

void ServiceHub::Input(engine::World& world) {
    if (ads_) ads_->Tick(world.time.unscaledDeltaTime);
    if (probe_) probe_->Tick();
}

}  // namespace services
