/*
 * Tests remote configuration at two levels: LocalRemoteConfig, which answers a fetch from an
 * answer file, then a cache file, then with defaults, and RemoteConfigSettings, the component that
 * turns answers into the game's switches. The first tests write those files, fetch and step one
 * frame. The others build a HolderWorld on in-memory services, where the first step makes the
 * holder sign in and fetch, and the second delivers the answer through fetchCompleted. Whatever
 * the start depends on must be set before that first step.
 */
#include "ServiceTestSupport.h"
#include "data/RemoteConfigSettings.h"
#include "engine/core/World.h"
#include "services/Device.h"
#include "services/LocalRemoteConfig.h"
#include "support/MemoryOnlineServices.h"
#include "support/MemoryRemoteConfig.h"
#include "services/ServiceHub.h"

using Quellmarch::RemoteConfigSettings;
using services::ConfigOrigin;

namespace {

struct LocalConfigFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};

    // Fetches and steps a frame for the answer; the origin it reported.
    ConfigOrigin Fetch(services::LocalRemoteConfig& config) {
        std::vector<ConfigOrigin> seen;
        auto c = config.fetchCompleted.Connect([&](const services::FetchResponse& r) { seen.push_back(r.origin); });
        config.FetchConfigs({}, {});
        EXPECT_TRUE(seen.empty()) << "the answer comes on a later frame";
        world.Step(0.02f);
        EXPECT_EQ(seen.size(), 1u);
        // EXPECT_EQ above records a missing answer but does not stop, so the empty case must not
        // read seen[0]. ASSERT_EQ cannot be used in a function that returns a value.
        return seen.empty() ? ConfigOrigin::Default : seen[0];
    }
};

TEST_F(LocalConfigFixture, AnswerThenCacheThenDefaults) {
    services::LocalRemoteConfig config(world, scratch.path());
    const std::string answer = "{\"EnableAnalytics\": false, \"AndroidVersion\": \"2.0\", \"MandatoryAds\": true}";
    ASSERT_TRUE(services::AtomicWriteFile(config.answerPath(), answer));

    EXPECT_EQ(Fetch(config), ConfigOrigin::Remote);
    EXPECT_EQ(config.GetString("AndroidVersion", ""), "2.0");
    EXPECT_FALSE(config.GetBool("EnableAnalytics", true));
    EXPECT_EQ(services::ReadFile(config.cachePath()).bytes, answer) << "the answer is kept as the cache";

    std::filesystem::remove(config.answerPath());
    EXPECT_EQ(Fetch(config), ConfigOrigin::Cached);
    EXPECT_TRUE(config.GetBool("MandatoryAds", false));

    std::filesystem::remove(config.cachePath());
    EXPECT_EQ(Fetch(config), ConfigOrigin::Default);
    // A fetch replaces the earlier values instead of merging: MandatoryAds, readable a moment ago
    // from the cache, is gone.
    EXPECT_FALSE(config.HasKey("MandatoryAds"));
    EXPECT_EQ(config.GetString("AndroidVersion", "none"), "none");
}

TEST_F(LocalConfigFixture, BrokenAnswerIsReportedAndTheCacheAnswers) {
    services::LocalRemoteConfig config(world, scratch.path());
    // The cache is written by hand because no good fetch came before it. The getter below passes
    // false as its default, so true can only have come from this file.
    ASSERT_TRUE(services::AtomicWriteFile(config.cachePath(), "{\"ForceUpdate\": true}"));
    ASSERT_TRUE(services::AtomicWriteFile(config.answerPath(), "{\"ForceUpdate\": tru"));
    qmtest::LogCapture log;
    EXPECT_EQ(Fetch(config), ConfigOrigin::Cached);
    EXPECT_TRUE(config.GetBool("ForceUpdate", false));
    EXPECT_TRUE(log.Contains(config.answerPath() + ": not valid JSON"));
    EXPECT_EQ(services::ReadFile(config.answerPath()).bytes, "{\"ForceUpdate\": tru") << "left for the player";
}

TEST_F(LocalConfigFixture, TypedGettersFallBackToTheDefault) {
    services::LocalRemoteConfig config(world, scratch.path());
    // 3000000000 is above the int limit of 2147483647, so GetInt gives its default 7 instead of a
    // wrapped number. 1.5 reads well as a float, but as an int it gives the default 2 and is not
    // cut to 1. The number 4 is not turned into text. GetJson writes the object back without the
    // space after the colon.
    ASSERT_TRUE(services::AtomicWriteFile(
        config.answerPath(), "{\"b\": \"yes\", \"i\": 3000000000, \"f\": 1.5, \"s\": 4, \"j\": {\"days\": false}}"));
    Fetch(config);
    qmtest::LogCapture log;
    EXPECT_TRUE(config.GetBool("b", true));
    EXPECT_EQ(config.GetInt("i", 7), 7);
    EXPECT_EQ(config.GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(config.GetInt("f", 2), 2);
    EXPECT_EQ(config.GetString("s", "d"), "d");
    EXPECT_EQ(config.GetJson("j", "{}"), "{\"days\":false}");
    EXPECT_EQ(config.GetJson("missing", "{}"), "{}");
    EXPECT_TRUE(log.Contains(config.answerPath() + ": b is not a bool"));
}

// The holder over in-memory services, in a world of its own (version
// "1.4.0-Beta"): a fetch answers on the frame after the holder starts.
struct HolderWorld {
    qmtest::ScratchWorld world;
    services::MemoryOnlineServices* online = nullptr;
    services::MemoryRemoteConfig* config = nullptr;
    RemoteConfigSettings* holder = nullptr;

    explicit HolderWorld(const char* answer = "{}", ConfigOrigin origin = ConfigOrigin::Remote,
                         const services::ServiceSettings& settings = {}) {
        services::CurrentServiceSettings(world) = settings;
        services::Device::OverrideApplicationVersion(world, "1.4.0-Beta");
        auto o = std::make_unique<services::MemoryOnlineServices>();
        online = o.get();
        auto c = std::make_unique<services::MemoryRemoteConfig>(world);
        config = c.get();
        services::ServiceHub::Of(world).SetOnline(std::move(o));
        services::ServiceHub::Of(world).SetRemoteConfig(std::move(c));
        holder = world.CreateObject("OnlineServices")->AddComponent<RemoteConfigSettings>();
        Answer(answer, origin);
    }
    void Answer(const char* json, ConfigOrigin origin = ConfigOrigin::Remote) {
        // The parse result is used unchecked, so json must be valid; a broken setting has to be
        // wrapped in a valid document, for instance as a string.
        config->answer = *engine::json::Parse(json);
        config->answerOrigin = origin;
    }
    void RunFetch() {
        world.Step(0.02f);  // start: services, sign-in, fetch
        world.Step(0.02f);  // the answer
    }
};

struct HolderFixture : qmtest::ServiceTest {};

TEST_F(HolderFixture, BeforeAnyAnswerTheStartingValuesHold) {
    HolderWorld h("{\"EnableAnalytics\": false}");
    // Names the members of h in their declaration order, so adding or reordering a member of
    // HolderWorld breaks these bindings.
    auto& [world, online, config, holder] = h;
    world.Step(0.02f);
    EXPECT_EQ(config->fetchCalls, 1);
    EXPECT_TRUE(online->isSignedIn());
    EXPECT_TRUE(holder->enableAnalytics);
    EXPECT_TRUE(holder->analyticsSettings.days && holder->analyticsSettings.equipments &&
                holder->analyticsSettings.settings);
    // True from the start, which is why an authored version alone can force an update when no
    // fresh answer comes.
    EXPECT_TRUE(holder->forceUpdate);
    EXPECT_FALSE(holder->mandatoryAds);
    EXPECT_EQ(holder->androidVersion, "");
}

TEST_F(HolderFixture, FreshAnswerReadsTheFiveKeysWithTheirDefaults) {
    HolderWorld h;
    auto& [world, online, config, holder] = h;
    // AnalyticsSettings is a string holding JSON of its own, so it is parsed a second time. It
    // names only equipments; days and settings stay true.
    h.Answer("{\"AndroidVersion\": \"1.4.0-Beta\", \"MandatoryAds\": true, \"AnalyticsSettings\": \"{\\\"equipments\\\":false}\"}");
    // Collection is switched on beforehand, so finding it off later proves that the holder did it.
    online->Initialize({});
    online->SetCollectionEnabled(true);
    qmtest::LogCapture log;
    h.RunFetch();
    EXPECT_FALSE(holder->enableAnalytics) << "a missing EnableAnalytics turns analytics off";
    EXPECT_FALSE(online->collectionEnabled());
    EXPECT_EQ(holder->androidVersion, "1.4.0-Beta");
    EXPECT_TRUE(holder->mandatoryAds);
    // A fresh answer without ForceUpdate reads as false although the field starts as true.
    EXPECT_FALSE(holder->forceUpdate);
    EXPECT_TRUE(holder->analyticsSettings.days);
    EXPECT_FALSE(holder->analyticsSettings.equipments);
    EXPECT_TRUE(holder->analyticsSettings.settings);
    EXPECT_TRUE(log.Has("New settings loaded this session; update values accordingly."));
    EXPECT_TRUE(log.Has("enableAnalytics: False androidVersion: 1.4.0-Beta Application.version: 1.4.0-Beta"));
}

// A broken "AnalyticsSettings" is logged and changes no switch; a wrongly
// typed member leaves only its own switch alone. The other keys still apply.
TEST_F(HolderFixture, BrokenAnalyticsSettingsIsIgnoredAndTheRestApplies) {
    struct Case {
        const char* what;
        // Spliced into the answer as it stands, so it has to be valid JSON itself, quotes
        // included.
        const char* value;  // JSON of the remote value
        bool days, equipments, settings;
        const char* logged;
    };
    // In the fourth case days is text, so it is logged and stays true, while settings in the same
    // object still becomes false. The last case is a plain object instead of a string and is
    // accepted too; its null means that no message is checked.
    const std::vector<Case> cases = {
        {"not JSON", "\"{days: false\"", true, true, true, "AnalyticsSettings is not a JSON object"},
        {"a number", "5", true, true, true, "AnalyticsSettings is not a JSON object"},
        {"an array", "[false]", true, true, true, "AnalyticsSettings is not a JSON object"},
        {"a wrongly typed member", "{\"days\": \"no\", \"settings\": false}", true, true, false,
         "AnalyticsSettings.days is not a bool"},
        {"an object in place", "{\"days\": false}", false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        // ForceUpdate with version 9.9 against 1.4.0-Beta makes every case quit, which shows that
        // a bad AnalyticsSettings does not hold up the keys around it.
        std::string answer = std::string("{\"EnableAnalytics\": false, \"MandatoryAds\": true, \"ForceUpdate\": true, "
                                         "\"AndroidVersion\": \"9.9\", \"AnalyticsSettings\": ") +
                             c.value + "}";
        HolderWorld h(answer.c_str());
        qmtest::LogCapture log;
        // A single step instead of RunFetch: the listener below has to be connected between the
        // holder's start and the answer, behind the holder's own.
        h.world.Step(0.02f);
        // The forced update quits the world, holder included: read the values
        // as the answer lands, after the holder has taken them.
        Quellmarch::AnalyticsRemoteConfigSettings s;
        // Both start as the opposite of what is expected, so a listener that never ran fails the
        // checks.
        bool mandatoryAds = false, enableAnalytics = true;
        auto after = h.config->fetchCompleted.Connect([&](const services::FetchResponse&) {
            s = h.holder->analyticsSettings;
            mandatoryAds = h.holder->mandatoryAds;
            enableAnalytics = h.holder->enableAnalytics;
        });
        h.world.Step(0.02f);
        EXPECT_EQ(s.days, c.days) << c.what;
        EXPECT_EQ(s.equipments, c.equipments) << c.what;
        EXPECT_EQ(s.settings, c.settings) << c.what;
        EXPECT_TRUE(mandatoryAds) << c.what;
        EXPECT_FALSE(enableAnalytics) << c.what;
        EXPECT_TRUE(h.world.hasQuit()) << c.what << ": the forced update still runs";
        EXPECT_EQ(services::Device::LastOpenedUrl(h.world), "market://details?id=com.quellmarch.game") << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }
    }
}

TEST_F(HolderFixture, CachedAndDefaultAnswersChangeNothing) {
    struct Case {
        ConfigOrigin origin;
        const char* logged;
    };
    for (auto c : {Case{ConfigOrigin::Cached, "No settings loaded this session; using cached values from a previous session."},
                   Case{ConfigOrigin::Default, "No settings loaded this session; using default values."}}) {
        // The payload would change both switches if the holder applied it, so unchanged values
        // show that the origin decides.
        HolderWorld h("{\"EnableAnalytics\": false, \"MandatoryAds\": true}", c.origin);
        qmtest::LogCapture log;
        h.RunFetch();
        const char* what = services::ConfigOriginName(c.origin);
        EXPECT_TRUE(log.Has(c.logged)) << what;
        EXPECT_TRUE(h.holder->enableAnalytics) << what;
        EXPECT_FALSE(h.holder->mandatoryAds) << what;
        EXPECT_TRUE(h.online->collectionCalls.empty()) << what;
    }
}

TEST_F(HolderFixture, ForcedUpdateOpensTheStoreAndQuitsOnAVersionMismatch) {
    struct Case {
        const char* what;
        const char* answer;
        ConfigOrigin origin;
        std::string authoredVersion;  // the scene's starting value
        bool quits;
    };
    // An update is forced when the flag is set and the version differs from 1.4.0-Beta, compared
    // exactly, so 1.4.0-beta quits. In the last case the cached answer changes nothing, so the
    // authored 0.9 and the starting true of forceUpdate remain, and the check still runs and
    // quits.
    const std::vector<Case> cases = {
        {"same version", "{\"ForceUpdate\": true, \"AndroidVersion\": \"1.4.0-Beta\"}", ConfigOrigin::Remote, "", false},
        {"letter case differs", "{\"ForceUpdate\": true, \"AndroidVersion\": \"1.4.0-beta\"}", ConfigOrigin::Remote, "",
         true},
        {"empty version", "{\"ForceUpdate\": true, \"AndroidVersion\": \"\"}", ConfigOrigin::Remote, "", false},
        {"update not forced", "{\"ForceUpdate\": false, \"AndroidVersion\": \"2.0\"}", ConfigOrigin::Remote, "", false},
        {"ForceUpdate missing", "{\"AndroidVersion\": \"2.0\"}", ConfigOrigin::Remote, "", false},
        {"cached answer, authored mismatch", "{}", ConfigOrigin::Cached, "0.9", true},
    };
    for (const Case& c : cases) {
        HolderWorld h(c.answer, c.origin);
        // Must come before the first step; the fresh answers here overwrite it, the cached one
        // leaves it.
        h.holder->androidVersion = c.authoredVersion;
        h.RunFetch();
        EXPECT_EQ(h.world.hasQuit(), c.quits) << c.what;
        EXPECT_EQ(services::Device::LastOpenedUrl(h.world), c.quits ? "market://details?id=com.quellmarch.game" : "")
            << c.what;
    }
}

TEST_F(HolderFixture, FailedStartUpEndsWithoutAFetch) {
    HolderWorld h;
    // The refused sign-in ends the chain before the fetch, and the error goes to the log instead
    // of leaving the step.
    h.online->failSignIn = "sign-in refused";
    qmtest::LogCapture log;
    h.RunFetch();
    EXPECT_EQ(h.config->fetchCalls, 0);
    EXPECT_TRUE(log.Has("Unhandled error in an asynchronous task: sign-in refused"));
    EXPECT_TRUE(h.holder->enableAnalytics);
}

TEST_F(HolderFixture, DevelopmentBuildUsesTheDevelopmentEnvironment) {
    services::ServiceSettings development;
    development.developmentBuild = true;
    development.developmentEnvironmentId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    // Passed through the constructor so that the settings are in place before the holder starts.
    // The environment's name goes to the online services and its id to the remote config.
    HolderWorld h("{}", ConfigOrigin::Remote, development);
    h.RunFetch();
    ASSERT_FALSE(h.online->initializeCalls.empty());
    EXPECT_EQ(h.online->initializeCalls.front().environmentName, "development");
    EXPECT_EQ(h.config->environmentId(), "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
}

TEST_F(HolderFixture, DestroyedHolderStopsListening) {
    HolderWorld h("{\"MandatoryAds\": true}");
    // The answer has no ForceUpdate, so the world does not quit and the holder is still there to
    // be destroyed.
    h.RunFetch();
    EXPECT_EQ(h.config->fetchCompleted.size(), 1u);
    h.world.Destroy(h.holder->gameObject());
    h.world.Step(0.02f);
    EXPECT_EQ(h.config->fetchCompleted.size(), 0u);
    // Had the connection outlived the holder, this answer would call into a destroyed object.
    h.config->FetchConfigs({}, {});
    h.world.Step(0.02f);  // an answer with nobody to hear it
}

}  // namespace
