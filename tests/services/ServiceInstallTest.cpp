// The start scene with the services installed, over this machine's stand-ins
// in a scratch data folder: the remote answer file switches analytics, and
// events land in the event log.

#include <fstream>
#include <sstream>

#include "ServiceTestSupport.h"
#include "data/AdsService.h"
#include "data/AnalyticsEvents.h"
#include "data/AutoQualitySwitcher.h"
#include "data/RemoteConfigSettings.h"
#include "data/ServiceInstall.h"
#include "engine/core/World.h"
#include "services/Device.h"
#include "services/ServiceHub.h"

namespace {

// Loads the start scene over a remote answer written beforehand, then checks the settings read
// from it, the cached copy, the one event that reaches the log and what outlives a change of
// scene. The answer file comes before the load, because the services are installed while the scene
// is built.
struct StartSceneTest : qmtest::ServiceTest {};

TEST_F(StartSceneTest, InstalledServicesRunOnTheLocalStandIns) {
    // A local of the test body, so the world is gone before the fixture removes its folder.
    qmtest::ScratchWorld world{scratch.path()};
    // The answer forces updates but names the version already running, so no quit is expected
    // below.
    const std::string version = services::Device::ApplicationVersion(world);
    ASSERT_TRUE(services::AtomicWriteFile(scratch.File("remote-config.json"),
                                          "{\"EnableAnalytics\": true, \"AnalyticsSettings\": {\"settings\": false}, "
                                          "\"ForceUpdate\": true, \"AndroidVersion\": \"" + version + "\"}"));
    world.RegisterScene(0, "Start", [](engine::World& w) {
        engine::GameObject* data = w.CreateObject("Data");
        w.DontDestroyOnLoad(data);  // as the progress holder does
        Quellmarch::InstallStartServices(w, data);
    });
    world.RegisterScene(1, "Home", [](engine::World& w) { w.CreateObject("Home"); });
    ASSERT_TRUE(world.LoadScene(0));
    // The answer must be applied within these three frames, 0.05 s of game time.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);

    auto* remote = Quellmarch::RemoteConfigSettings::Instance(world);
    ASSERT_NE(remote, nullptr);
    EXPECT_FALSE(remote->analyticsSettings.settings);
    EXPECT_EQ(remote->androidVersion, version);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_TRUE(services::ServiceHub::Of(world).online().collectionEnabled());
    EXPECT_EQ(services::ReadFile(scratch.File("remote-config-cache.json")).status, services::ReadStatus::Ok);

    Quellmarch::AnalyticsEvents::Send(world, Quellmarch::AnalyticsEvent::DayStarted, {1});
    Quellmarch::AnalyticsEvents::Send(world, Quellmarch::AnalyticsEvent::OpenSettings);
    // No frame is stepped after the sends, so each line must be on disk when Send returns.
    std::ifstream events(scratch.File("analytics.jsonl"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(events, line)) lines.push_back(line);
    // Two events were sent; with "settings" false, OpenSettings leaves no line. Stopping here also
    // keeps lines[0] in range.
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 matches only at the start, so whatever follows the parameters is left
    // open.
    EXPECT_EQ(lines[0].rfind("{\"name\":\"dayStarted\",\"parameters\":{\"day\":{\"type\":\"int\",\"value\":1}}", 0), 0u);

    auto load = world.LoadSceneAsync(1);
    for (int i = 0; i < 20 && !load->isDone; ++i) world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // Comparing pointers shows it is the same object, not a new one made for the second scene.
    EXPECT_EQ(Quellmarch::RemoteConfigSettings::Instance(world), remote) << "lives for the whole run";
    engine::GameObject* data = world.Find("Data");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->GetComponent<Quellmarch::AdsService>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Quellmarch::AutoQualitySwitcher>().size(), 1u);
}

}  // namespace
