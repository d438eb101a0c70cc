#pragma once
// The outside services of one world: online services (analytics), remote
// configuration, the ads SDK and the network probe. Each is made on first use
// as this machine's stand-in (from the world's ServiceContext: its service
// settings and data folder); tests put their doubles in first. Game code
// reaches them through Of(world).
//
// The hub lives as long as its world; it ticks the ads SDK with the frame's
// real time and reaps finished probe workers at the start of every frame.

#include <memory>

#include "engine/core/World.h"
#include "services/AdsSdk.h"
#include "services/NetworkProbe.h"
#include "services/OnlineServices.h"
#include "services/RemoteConfig.h"

namespace services {

class ServiceHub final : public engine::System {
public:
    explicit ServiceHub(engine::World& world) : world_(world) {}
    ~ServiceHub() override;

    static ServiceHub& Of(engine::World& world) { return world.GetOrCreateSystem<ServiceHub>(); }

    IOnlineServices& online();
    IRemoteConfig& remoteConfig();
    IAdsSdk& ads();
    INetworkProbe& probe();

    // Install before the components that use them are built.
    void SetOnline(std::unique_ptr<IOnlineServices> s) { online_ = std::move(s); }
    void SetRemoteConfig(std::unique_ptr<IRemoteConfig> s) { remoteConfig_ = std::move(s); }
    void SetAds(std::unique_ptr<IAdsSdk> s) { ads_ = std::move(s); }
    void SetProbe(std::unique_ptr<INetworkProbe> s) { probe_ = std::move(s); }

    // The connectivity check the screens run before a rewarded advert: a HEAD
    // request to the world's probe address with its time-out.
    std::shared_ptr<const ProbeCall> Probe(engine::Behaviour* owner, ProbeCallback done);

    void Input(engine::World& world) override;

private:
    engine::World& world_;
    std::unique_ptr<IOnlineServices> online_;
    std::unique_ptr<IRemoteConfig> remoteConfig_;
    std::unique_ptr<IAdsSdk> ads_;
    std::unique_ptr<INetworkProbe> probe_;
};

}  // namespace services
