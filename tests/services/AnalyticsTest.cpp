/*
 * Follows analytics from a game event to its record. AnalyticsEvents::Send reads the switches on
 * the world's RemoteConfigSettings, gives the arguments their names and hands the event to the
 * online services in the ServiceHub, here a double that keeps events in memory. Further tests use
 * LocalOnlineServices directly, to check the files it leaves in the data folder. The last ones
 * cover AnalyticsSettings, which at start-up initialises the online services and then sets
 * collection from the remote switch and the build kind.
 */
#include <fstream>
#include <sstream>

#include "ServiceTestSupport.h"
#include "data/AnalyticsEvents.h"
#include "data/AnalyticsSettings.h"
#include "data/RemoteConfigSettings.h"
#include "engine/core/World.h"
#include "services/LocalOnlineServices.h"
#include "support/MemoryOnlineServices.h"
#include "support/MemoryRemoteConfig.h"
#include "services/ServiceHub.h"

using Quellmarch::AnalyticsEvent;
using Quellmarch::AnalyticsEvents;
using Quellmarch::AnalyticsValue;
using Quellmarch::RemoteConfigSettings;

namespace {

// A missing file reads as empty text, just like an empty one, so a comparison with expected text
// fails for both.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A world with the remote settings holder (not yet started) and online
// services that collect.
struct AnalyticsFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};
    services::MemoryOnlineServices* online = nullptr;
    RemoteConfigSettings* remote = nullptr;

    // No AnalyticsSettings component lives in this world, so the fixture itself does the
    // initialising and switches collection on, in the order the real start-up uses.
    void SetUp() override {
        ServiceTest::SetUp();
        auto o = std::make_unique<services::MemoryOnlineServices>();
        online = o.get();
        services::ServiceHub::Of(world).SetOnline(std::move(o));
        online->Initialize({});
        online->SetCollectionEnabled(true);
        remote = world.CreateObject("Remote")->AddComponent<RemoteConfigSettings>();
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> out;
        for (const auto& e : online->events) out.push_back(e.name);
        return out;
    }
};

TEST_F(AnalyticsFixture, RemoteSwitchesDecideWhichEventsAreSent) {
    struct Case {
        const char* what;
        // enable overrides the other three. days covers DayStarted and DaysButton, equipments
        // covers EquipmentWeaponSelected and EquipmentButton, and settings covers OpenSettings.
        bool enable, days, equipments, settings;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"all on", true, true, true, true,
         {"dayStarted", "equipmentWeaponSelected", "openSettingsScreen", "daysHomeScreenButtonPressed",
          "equipmentHomeScreenButtonPressed"}},
        {"analytics off", false, true, true, true, {}},
        {"days off", true, false, true, true,
         {"equipmentWeaponSelected", "openSettingsScreen", "equipmentHomeScreenButtonPressed"}},
        {"equipments off", true, true, false, true,
         {"dayStarted", "openSettingsScreen", "daysHomeScreenButtonPressed"}},
        {"settings off", true, true, true, false,
         {"dayStarted", "equipmentWeaponSelected", "daysHomeScreenButtonPressed", "equipmentHomeScreenButtonPressed"}},
    };
    for (const Case& c : cases) {
        online->events.clear();
        remote->enableAnalytics = c.enable;
        // Filled by position: days, equipments, settings. All three are bools, so a changed order
        // would compile and switch the wrong group.
        remote->analyticsSettings = {c.days, c.equipments, c.settings};
        AnalyticsEvents::Send(world, AnalyticsEvent::DayStarted, {3});
        AnalyticsEvents::Send(world, AnalyticsEvent::EquipmentWeaponSelected, {"AK-47"});
        AnalyticsEvents::Send(world, AnalyticsEvent::OpenSettings);
        AnalyticsEvents::Send(world, AnalyticsEvent::DaysButton);
        AnalyticsEvents::Send(world, AnalyticsEvent::EquipmentButton);
        EXPECT_EQ(SentNames(), c.sent) << c.what;
    }
}

TEST_F(AnalyticsFixture, NothingIsSentWithoutTheRemoteSettingsHolder) {
    world.Destroy(remote->gameObject());
    world.Step(0.02f);
    ASSERT_EQ(RemoteConfigSettings::Instance(world), nullptr);
    // With no holder there are no switches to read, and that must count as off, not as a default
    // of on.
    AnalyticsEvents::Send(world, AnalyticsEvent::DayStarted, {1});
    AnalyticsEvents::Send(world, AnalyticsEvent::OpenSettings);
    EXPECT_TRUE(online->events.empty());
}

// Each event with the arguments its sender passes: names by position, the
// caller's types kept.
TEST_F(AnalyticsFixture, EventsCarryTheirParameterNamesAndTypes) {
    using P = services::AnalyticsParameters;
    struct Case {
        AnalyticsEvent event;
        std::vector<AnalyticsValue> args;
        const char* name;
        P params;
    };
    // An argument gets its name from its position alone: DayFailed with {4, 61.25f, 3} becomes day
    // 4, time 61.25, point 3. A caller's argument order is therefore part of the event's format.
    const std::vector<Case> cases = {
        {AnalyticsEvent::DaysButton, {}, "daysHomeScreenButtonPressed", {}},
        {AnalyticsEvent::EquipmentButton, {}, "equipmentHomeScreenButtonPressed", {}},
        {AnalyticsEvent::EquipmentWeaponsTabs, {"Primary weapon tab"}, "equipmentWeaponsTableTabsSwitch",
         {{"name", std::string("Primary weapon tab")}}},
        {AnalyticsEvent::EquipmentWeaponSelected, {"Shotgun"}, "equipmentWeaponSelected",
         {{"name", std::string("Shotgun")}}},
        {AnalyticsEvent::EquipmentWeaponUpdated, {"Shotgun", "Damage", 650}, "equipmentWeaponUpdated",
         {{"weaponName", std::string("Shotgun")}, {"updateName", std::string("Damage")}, {"cost", 650}}},
        {AnalyticsEvent::DayStarted, {4}, "dayStarted", {{"day", 4}}},
        {AnalyticsEvent::DayComplete, {4, 93.5f}, "dayCompleted", {{"day", 4}, {"time", 93.5f}}},
        {AnalyticsEvent::DayFailed, {4, 61.25f, 3}, "dayThatFailedToComplete",
         {{"day", 4}, {"time", 61.25f}, {"point", 3}}},
        {AnalyticsEvent::DayGiveUp, {2, 10.0f, 1}, "dayGiveupButtonPressed", {{"day", 2}, {"time", 10.0f}, {"point", 1}}},
        {AnalyticsEvent::DayReplay, {2, 12.5f, 2}, "dayReplayButtonPressed", {{"day", 2}, {"time", 12.5f}, {"point", 2}}},
        {AnalyticsEvent::OutOfAmmo, {5, 4}, "outOfAmmoAtDay", {{"day", 5}, {"point", 4}}},
        {AnalyticsEvent::LevelUp, {7, 5}, "characterLevelUp", {{"level", 7}, {"day", 5}}},
        {AnalyticsEvent::OpenSettings, {}, "openSettingsScreen", {}},
        {AnalyticsEvent::SettingsMusic, {0.3f}, "musicSettingsChanged", {{"settingsNumberValue", 0.3f}}},
        {AnalyticsEvent::SettingsSound, {0.8f}, "soundSettingsChanged", {{"settingsNumberValue", 0.8f}}},
        {AnalyticsEvent::SettingsGraphics, {3}, "graphicsSettingsChanged", {{"settingsNumberValue", 3}}},
        {AnalyticsEvent::SettingsSpecialGraphics, {true}, "specialGraphicsSettingsChanged",
         {{"settingsBooleanValue", true}}},
        {AnalyticsEvent::SettingsVibration, {false}, "vibrationSettingsChanged", {{"settingsBooleanValue", false}}},
        {AnalyticsEvent::SettingsCameraSpeed, {0.5f}, "cameraSpeedSettingsChanged", {{"settingsNumberValue", 0.5f}}},
    };
    // Catches a row lost from the table; a row added for a new event needs this number raised too.
    ASSERT_EQ(cases.size(), 19u);
    // The switches stay at the holder's defaults, which must let every event in the table through.
    for (const Case& c : cases) {
        online->events.clear();
        AnalyticsEvents::Send(world, c.event, c.args);
        ASSERT_EQ(online->events.size(), 1u) << c.name;
        EXPECT_EQ(online->events[0].name, c.name);
        EXPECT_EQ(AnalyticsEvents::EventName(c.event), std::string(c.name));
        const P& got = online->events[0].parameters;
        // Stops here on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.params.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.params[i].first) << c.name << " parameter " << i;
            // The type is checked apart from the value, so a whole number sent as a float is
            // reported as a wrong type.
            EXPECT_EQ(got[i].second.TypeName(), std::string(c.params[i].second.TypeName()))
                << c.name << " parameter " << got[i].first;
            EXPECT_TRUE(got[i].second == c.params[i].second) << c.name << " parameter " << got[i].first;
        }
    }
}

TEST_F(AnalyticsFixture, ShortArgumentListIsLoggedAndSkipped) {
    qmtest::LogCapture log;
    // Two of the three values are there, but the event is dropped whole; no partial record is
    // sent.
    AnalyticsEvents::Send(world, AnalyticsEvent::DayFailed, {4, 61.25f});
    AnalyticsEvents::Send(world, AnalyticsEvent::EquipmentWeaponUpdated);
    EXPECT_TRUE(online->events.empty());
    EXPECT_TRUE(log.Has("Analytics event dayThatFailedToComplete needs 3 arguments but got 2; not sent"));
    EXPECT_TRUE(log.Has("Analytics event equipmentWeaponUpdated needs 3 arguments but got 0; not sent"));

    // Extra arguments are left out.
    AnalyticsEvents::Send(world, AnalyticsEvent::DayStarted, {4, "extra"});
    ASSERT_EQ(online->events.size(), 1u);
    EXPECT_EQ(online->events[0].parameters.size(), 1u);
}

// Builds LocalOnlineServices straight on the scratch folder, with no world or hub involved.
struct OnlineServicesTest : qmtest::ServiceTest {};
// Has no shared world: start-up depends on what is in place beforehand, so its tests build their
// own.
struct AnalyticsStartTest : qmtest::ServiceTest {};

TEST_F(OnlineServicesTest, LocalServicesAppendOneJsonLinePerEventWhileCollecting) {
    double clock = 0.0;
    // The clock is read through a reference, so assigning to the variable sets the time stamped on
    // the events that follow.
    services::LocalOnlineServices online(scratch.path(), [&] { return clock; });
    ASSERT_TRUE(online.Initialize({}).ok());
    online.RecordEvent("dropped", {});  // collection starts off
    ASSERT_TRUE(online.SetCollectionEnabled(true).ok());
    clock = 12.5;
    online.RecordEvent("dayCompleted", {{"day", 3}, {"time", 93.5f}});
    clock = 13.0;
    online.RecordEvent("equipmentWeaponUpdated", {{"weaponName", "Shotgun"}, {"cost", 650}});
    online.RecordEvent("vibrationSettingsChanged", {{"settingsBooleanValue", false}});
    online.SetCollectionEnabled(false);
    online.RecordEvent("dropped too", {});
    // The comparison is exact, so it fixes the format: parameters stay in the caller's order
    // (weaponName before cost), each value names its type, and every line ends in a newline. The
    // file is read while the service is still alive, so a line must be written out by the time
    // RecordEvent returns. The fractions used are exact in binary and print without a tail.
    EXPECT_EQ(ReadAll(scratch.File("analytics.jsonl")),
              "{\"name\":\"dayCompleted\",\"parameters\":{\"day\":{\"type\":\"int\",\"value\":3},"
              "\"time\":{\"type\":\"float\",\"value\":93.5}},\"time\":12.5}\n"
              "{\"name\":\"equipmentWeaponUpdated\",\"parameters\":{\"weaponName\":{\"type\":\"string\","
              "\"value\":\"Shotgun\"},\"cost\":{\"type\":\"int\",\"value\":650}},\"time\":13.0}\n"
              "{\"name\":\"vibrationSettingsChanged\",\"parameters\":{\"settingsBooleanValue\":"
              "{\"type\":\"bool\",\"value\":false}},\"time\":13.0}\n");
}

TEST_F(OnlineServicesTest, LocalServicesKeepTheirIdsInTheDataFolder) {
    std::string player, user;
    {
        services::LocalOnlineServices online(scratch.path(), nullptr);
        EXPECT_FALSE(online.SignInAnonymously().ok()) << "sign-in before start-up";
        ASSERT_TRUE(online.Initialize({}).ok());
        // Succeeds but is ignored: the environment checked next is still the one from the first
        // call, not "development".
        ASSERT_TRUE(online.Initialize({"development"}).ok()) << "a second start-up changes nothing";
        EXPECT_EQ(online.environmentName(), "production");
        EXPECT_TRUE(online.CheckForRequiredConsents().empty());
        EXPECT_FALSE(online.isSignedIn());
        ASSERT_TRUE(online.SignInAnonymously().ok());
        player = online.playerId();
        user = online.analyticsUserId();
        EXPECT_EQ(player.size(), 32u);
        EXPECT_EQ(user.size(), 32u);
    }
    services::LocalOnlineServices again(scratch.path(), nullptr);
    ASSERT_TRUE(again.Initialize({}).ok());
    // The first object is gone, so an equal id can only have come from the folder. It is available
    // before sign-in, unlike the player id, which is compared after it.
    EXPECT_EQ(again.analyticsUserId(), user);
    ASSERT_TRUE(again.SignInAnonymously().ok());
    EXPECT_EQ(again.playerId(), player);
}

TEST_F(OnlineServicesTest, UnreadableIdsFileIsReportedAndLeftAlone) {
    const std::string path = scratch.File("online-services.json");
    // Valid JSON with a value of the wrong type: the 7 is a number where text is needed. Start-up
    // and sign-in must still succeed, with an id that does not come from the file.
    ASSERT_TRUE(services::AtomicWriteFile(path, "{\"playerId\": 7}"));
    qmtest::LogCapture log;
    services::LocalOnlineServices online(scratch.path(), nullptr);
    ASSERT_TRUE(online.Initialize({}).ok());
    ASSERT_TRUE(online.SignInAnonymously().ok());
    EXPECT_FALSE(online.playerId().empty());
    EXPECT_TRUE(log.Contains(path + ": playerId is not a non-empty text"));
    // The id now in use is not written over the file, so whatever else it held is kept.
    EXPECT_EQ(ReadAll(path), "{\"playerId\": 7}");
}

// The log file holds each line once while the analytics component lives, and after.
TEST_F(AnalyticsStartTest, LogFileHoldsEachLineOnceWithTheAnalyticsComponent) {
    const std::string logPath = scratch.File("mirror.log");
    ASSERT_TRUE(engine::Log::OpenFile(logPath));
    {
        qmtest::ScratchWorld world{scratch.path()};
        services::ServiceHub::Of(world).SetOnline(std::make_unique<services::MemoryOnlineServices>());
        auto* mirror = world.CreateObject("Analytics")->AddComponent<Quellmarch::AnalyticsSettings>();
        engine::Log::Warning("zombies ahead");
        world.Destroy(mirror);
        world.Step(0.02f);
        engine::Log::Info("after the mirror");
    }
    // Closed before reading, so that lines still in a buffer are in the file.
    engine::Log::CloseFile();
    // The whole file is compared, so a line written twice fails, and so does any other line logged
    // while it was open.
    EXPECT_EQ(ReadAll(logPath),
              "[warning] zombies ahead\n"
              "[info] after the mirror\n");
}

struct AnalyticsStartCase {
    const char* what;
    bool development;
    bool enableAnalytics;
    std::string failInitialize;
    bool holder;
    std::vector<bool> collectionCalls;
    std::string environment;
};

TEST_F(AnalyticsStartTest, StartUpSetsCollectionFromTheRemoteSwitch) {
    // A development build collects nothing even with analytics on, and names its environment. In
    // the last two rows the expected list is empty, which is not the same as {false}: start-up
    // stops early and SetCollectionEnabled is not called at all.
    const std::vector<AnalyticsStartCase> cases = {
        {"release, analytics on", false, true, "", true, {true}, ""},
        {"release, analytics off", false, false, "", true, {false}, ""},
        {"development", true, true, "", true, {false}, "development"},
        {"start-up fails", false, true, "no network", true, {}, ""},
        {"no holder", false, true, "", false, {}, ""},
    };
    for (const auto& c : cases) {
        qmtest::ScratchWorld world{scratch.path()};
        // Set before the step below, in which the component starts and acts on the build kind.
        services::CurrentServiceSettings(world).developmentBuild = c.development;
        auto online = std::make_unique<services::MemoryOnlineServices>();
        auto* o = online.get();
        o->failInitialize = c.failInitialize;
        services::ServiceHub::Of(world).SetOnline(std::move(online));
        services::ServiceHub::Of(world).SetRemoteConfig(std::make_unique<services::MemoryRemoteConfig>(world));
        engine::GameObject* obj = world.CreateObject("OnlineServices");
        if (c.holder) obj->AddComponent<RemoteConfigSettings>()->enableAnalytics = c.enableAnalytics;
        obj->AddComponent<Quellmarch::AnalyticsSettings>();
        qmtest::LogCapture log;
        // Collection is therefore decided by the enableAnalytics set above and not by a fetched
        // value.
        world.Step(0.02f);  // the starts; the remote answer comes a frame later
        EXPECT_EQ(o->collectionCalls, c.collectionCalls) << c.what;
        // Initialising comes before the holder is needed, so even the row without one has a call;
        // back() below relies on that.
        ASSERT_FALSE(o->initializeCalls.empty()) << c.what;
        EXPECT_EQ(o->initializeCalls.back().environmentName, c.environment) << c.what;
        // Taken from the expected row, not from the run. {false} still counts as completed, with
        // one consent query and the user id logged. An empty list means start-up was cut short: no
        // query, no id, and the error reported as unhandled, also for the missing holder.
        bool completed = !c.collectionCalls.empty();
        EXPECT_EQ(o->consentQueries, completed ? 1 : 0) << c.what;
        EXPECT_EQ(log.Has("Analytics user id: memory-analytics-user"), completed) << c.what;
        EXPECT_EQ(log.Contains("Unhandled error in an asynchronous task: "), !completed) << c.what;
    }
}

}  // namespace
