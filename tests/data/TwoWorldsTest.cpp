// Two worlds in one process, as tests, tools and a preview world run them:
// what one sets up never shows in the other.

#include <gtest/gtest.h>

#include <filesystem>

#include "DataTestSupport.h"
#include "data/GameUtils.h"
#include "data/SettingsStore.h"
#include "data/Singleton.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "services/Calendar.h"
#include "services/Device.h"
#include "services/ServiceSettings.h"

namespace Quellmarch {
namespace {

using testing::ScratchDir;
using testing::UseScratchFolders;

// Runs the same kinds of calls on two worlds side by side and checks that what is set in one does
// not show in the other. The fixture gives each world its own scratch folders before a test body
// runs; the tests then change layers, settings, services, scripts or objects and read them through
// both worlds. State is reached by passing the world, so anything kept once per process would
// appear here as a value leaking across.
struct Holder : PersistentSingleton<Holder> {};
struct Target : engine::Behaviour {};
struct NoScript : engine::StateScript {};

struct TwoWorlds : ::testing::Test {
    TwoWorlds() {
        UseScratchFolders(a, dirA.str());
        UseScratchFolders(b, dirB.str());
    }
    // Declared ahead of the worlds, so the folders exist before them and are destroyed after them.
    ScratchDir dirA, dirB;
    engine::World a{1};
    engine::World b{2};
};

TEST_F(TwoWorlds, LayerNamesAreEachWorldsOwn) {
    a.layers().Define(8, "Player");
    // Index 8 gets a different name in each world; with a shared table this call would disturb the
    // first world's entry.
    b.layers().Define(8, "Vehicle");
    EXPECT_EQ(a.layers().NameToLayer("Player"), 8);
    EXPECT_EQ(a.layers().NameToLayer("Vehicle"), -1);
    EXPECT_EQ(b.layers().NameToLayer("Vehicle"), 8);
    EXPECT_EQ(b.layers().LayerToName(8), "Vehicle");
    // Player is unknown in b and adds no bit. Default is layer 0, so the mask is 1 << 0 = 1.
    EXPECT_EQ(b.layers().GetMask({"Player", "Default"}), 1u) << "only the built-in layer is shared by name";
}

TEST_F(TwoWorlds, EachWorldHasItsOwnSingleInstance) {
    Holder* inA = a.CreateObject("Holder")->AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(a), inA);
    // Checked while only a has a holder, so the lookup in b must not fall back to that one.
    EXPECT_EQ(Holder::Instance(b), nullptr);
    // A holder taken for a duplicate removes itself, which would leave a raw pointer dangling; the
    // handle turns empty instead and can be tested.
    engine::Handle<Holder> inB(b.CreateObject("Holder")->AddComponent<Holder>());
    // A duplicate's removal lands at the end of a frame, so the handle tells nothing until the
    // worlds have stepped.
    a.Step(0.02f);
    b.Step(0.02f);
    ASSERT_TRUE(inB) << "not a duplicate of the other world's holder";
    EXPECT_EQ(Holder::Instance(b), inB.Get());
    EXPECT_EQ(Holder::Instance(a), inA);
    a.Quit();
    a.Step(0.02f);
    EXPECT_EQ(Holder::Instance(a), nullptr);
    EXPECT_EQ(Holder::Instance(b), inB.Get()) << "one world quitting leaves the other's holder";
}

TEST_F(TwoWorlds, SettingsAndServiceStateStayWithTheirWorld) {
    SettingsStore::SetFloat(a, SettingKey::GameMusic, 0.25f, /*save=*/true);
    EXPECT_EQ(SettingsStore::GetFloat(a, SettingKey::GameMusic, 1.0f), 0.25f);
    EXPECT_EQ(SettingsStore::GetFloat(b, SettingKey::GameMusic, 1.0f), 1.0f);
    EXPECT_FALSE(SettingsStore::HasKey(b, SettingKey::GameMusic));

    services::CurrentServiceSettings(a).adsMode = services::AdsMode::Fail;
    services::CurrentServiceSettings(a).probeUrl = "http://127.0.0.1:1/";
    // Only a was changed, so b must still show its defaults.
    EXPECT_EQ(services::CurrentServiceSettings(b).adsMode, services::AdsMode::Simulate);
    EXPECT_EQ(services::CurrentServiceSettings(b).probeUrl, "");
    EXPECT_EQ(services::CurrentPaths(a).dataDir, dirA.str());
    EXPECT_EQ(services::CurrentPaths(b).dataDir, dirB.str());

    services::Calendar::OverrideToday(a, services::CalendarDate{2024, 6, 3});
    services::Calendar::OverrideToday(b, services::CalendarDate{2025, 1, 31});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(services::Calendar::Today(a), (services::CalendarDate{2024, 6, 3}));
    EXPECT_EQ(services::Calendar::Today(b), (services::CalendarDate{2025, 1, 31}));

    services::Device::OverrideApplicationVersion(a, "9.9");
    services::Device::OverrideMemoryMB(a, 1024);
    services::Device::OpenUrl(a, "market://details?id=a");
    EXPECT_EQ(services::Device::ApplicationVersion(a), "9.9");
    // The test does not know b's own version, so it only requires that the override in a did not
    // reach it.
    EXPECT_NE(services::Device::ApplicationVersion(b), "9.9");
    EXPECT_EQ(services::Device::SystemMemoryMB(a), 1024);
    EXPECT_EQ(services::Device::LastOpenedUrl(b), "");
}

TEST_F(TwoWorlds, StateScriptsAndQueriesSeeOneWorld) {
    engine::StateScriptRegistry::Of(a).Register<NoScript>("OnlyInA");
    EXPECT_TRUE(engine::StateScriptRegistry::Of(a).IsRegistered("OnlyInA"));
    EXPECT_FALSE(engine::StateScriptRegistry::Of(b).IsRegistered("OnlyInA"));

    engine::GameObject* o = a.CreateObject("Target");
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    o->AddComponent<Target>();
    // The collider of radius 0.5 lies within reach of this query about the origin. The same query
    // in b covers the same place and must find nothing.
    EXPECT_EQ(GameUtils::OverlapSphereComponents<Target>(a, {0, 0, 0}, 1.0f).size(), 1u);
    EXPECT_TRUE(GameUtils::OverlapSphereComponents<Target>(b, {0, 0, 0}, 1.0f).empty());
}

}  // namespace
}  // namespace Quellmarch
