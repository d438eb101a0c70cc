#pragma once
// The least home scene the menus need: a live DataController with its advert
// service, analytics switched on and recorded, test doubles for the ads SDK
// and the network probe, and the settings and data folders in a scratch place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "data/AdsService.h"
#include "data/RemoteConfigSettings.h"
#include "engine/ui/Canvas.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "support/MemoryAdsSdk.h"
#include "support/MemoryNetworkProbe.h"
#include "support/MemoryOnlineServices.h"
#include "services/ServiceHub.h"

namespace Quellmarch::testing {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        services::ServiceHub& hub = services::ServiceHub::Of(home.world);
        auto sdk = std::make_unique<services::MemoryAdsSdk>();
        ads = sdk.get();
        hub.SetAds(std::move(sdk));
        auto probe = std::make_unique<services::MemoryNetworkProbe>(home.world);
        probe_ = probe.get();
        hub.SetProbe(std::move(probe));
        auto online = std::make_unique<services::MemoryOnlineServices>();
        analytics = online.get();
        online->Initialize({});
        online->SetCollectionEnabled(true);
        hub.SetOnline(std::move(online));
        home.world.CreateObject("Remote")->AddComponent<RemoteConfigSettings>();
        home.Install();
        home.Settle();
        ASSERT_TRUE(home.dc->HasPlayerData());
        adsService = home.dc->gameObject()->AddComponent<AdsService>();
        home.dc->adsService = adsService;
        canvas = engine::Canvas::Create(home.world, "Canvas");
        canvas->referenceResolution = {1280.0f, 720.0f};
        analytics->events.clear();
    }

    PlayerData& progress() { return home.dc->playerData; }
    PlayerSetData& set() {
        if (!progress().playerSet) progress().playerSet.emplace();
        return *progress().playerSet;
    }
    void Step(int frames = 1) { home.Step(frames); }
    // Names of the analytics events sent since the last clear.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) out.push_back(e.name);
        return out;
    }
    std::string Param(size_t event, const std::string& name) const {
        if (event >= analytics->events.size()) return "<no event>";
        for (const auto& [k, v] : analytics->events[event].parameters)
            if (k == name) {
                const auto& s = v.value();
                if (auto* t = std::get_if<std::string>(&s)) return *t;
                if (auto* i = std::get_if<int>(&s)) return std::to_string(*i);
                return "<other>";
            }
        return "<missing>";
    }
    // The saved games written so far.
    int Saves() const { return home.log.Count("Data saved"); }

    ScratchRun run;  // before home: the holder's folders are the scratch ones
    HomeFixture home;
    services::MemoryAdsSdk* ads = nullptr;
    services::MemoryNetworkProbe* probe_ = nullptr;
    services::MemoryOnlineServices* analytics = nullptr;
    AdsService* adsService = nullptr;
    engine::Canvas* canvas = nullptr;

};

}  // namespace Quellmarch::testing
