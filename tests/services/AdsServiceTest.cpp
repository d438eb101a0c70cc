/*
 * Drives AdsService against two SDKs and compares what its listeners hear with what was requested.
 * With MemoryAdsSdk a test calls ShowAd and then raises the SDK's events by hand; with
 * SimulatedAdsSdk most answers come as the world is stepped, so those tests count frames. Both
 * fixtures put the SDK into the ServiceHub before the service component is created, and a listener
 * added straight afterwards collects the reports in outcomes. The service keeps one current
 * request and matches news to it by format alone.
 */
#include "ServiceTestSupport.h"
#include "data/AdsService.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "support/MemoryAdsSdk.h"
#include "services/ServiceHub.h"
#include "services/SimulatedAdsSdk.h"

using Quellmarch::AdResult;
using Quellmarch::AdReward;
using Quellmarch::AdsService;
using Quellmarch::AdType;

namespace {

// One report as a listener received it. Tests compare whole vectors of these, so a wrong reward, a
// missing or extra report and a changed order all fail the same check.
struct Outcome {
    AdType type;
    AdResult result;
    AdReward reward;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "(" << static_cast<int>(o.type) << ", " << static_cast<int>(o.result) << ", "
              << static_cast<int>(o.reward) << ", \"" << o.message << "\")";
}

// The service on an object of its own over an SDK double, with one
// subscriber that records every outcome.
struct AdsFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};
    services::MemoryAdsSdk* sdk = nullptr;
    AdsService* ads = nullptr;
    std::vector<Outcome> outcomes;
    // Only the address matters, as the key under which the listener is added and removed; the
    // value is never read.
    int subscriber = 0;

    // The SDK has to be in the hub before AddComponent, because the service validates on creation
    // and RequestsBecomeSdkCalls expects to find that call on this double.
    void SetUp() override {
        ServiceTest::SetUp();
        auto s = std::make_unique<services::MemoryAdsSdk>();
        sdk = s.get();
        services::ServiceHub::Of(world).SetAds(std::move(s));
        ads = world.CreateObject("Data")->AddComponent<AdsService>();
        ads->AddAdFinishedListener(&subscriber, [this](AdType t, AdResult r, AdReward w, const std::string& m) {
            outcomes.push_back({t, r, w, m});
        });
    }
};

TEST_F(AdsFixture, RewardedWithNothingAvailableStopsTimeAndReportsAtOnce) {
    sdk->rewardedAvailable = false;
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);
    // Time stops even though no advert will play, so whoever handles the report has to start it
    // again in this case too.
    EXPECT_EQ(world.time.timeScale, 0.0f);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Unavailable, AdReward::Ammo, ""}}));
    EXPECT_EQ(sdk->rewardedShows, 0);
    EXPECT_EQ(ads->currentAdType, AdType::Rewarded);
    EXPECT_EQ(ads->currentReward, AdReward::Ammo);
}

TEST_F(AdsFixture, RequestsBecomeSdkCalls) {
    EXPECT_EQ(sdk->validateCalls, 1) << "validated when created";
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    EXPECT_EQ(sdk->rewardedShows, 1);
    EXPECT_TRUE(outcomes.empty());
    // The rewarded request above left the scale at 0; without this reset the banner check below
    // would fail whatever the banner did.
    world.time.timeScale = 1.0f;
    ads->ShowAd(AdType::Banner, AdReward::No);
    EXPECT_EQ(sdk->bannerLoads, 1);
    EXPECT_EQ(sdk->lastBannerPosition, services::BannerPosition::Top);
    EXPECT_EQ(world.time.timeScale, 1.0f) << "only rewarded videos stop time";
    ads->ShowAd(AdType::Interstitial, AdReward::No);
    EXPECT_EQ(sdk->interstitialLoads, 1);
    ads->HideBanner();
    ads->HideBanner();
    EXPECT_EQ(sdk->bannerDestroys, 2);
    world.SetApplicationPause(true);
    EXPECT_TRUE(sdk->paused);
    world.SetApplicationPause(false);
    EXPECT_FALSE(sdk->paused);
    EXPECT_TRUE(outcomes.empty());
}

// Each notification against the request in force: the format must match.
TEST_F(AdsFixture, NotificationsAreReportedForTheCurrentRequestOnly) {
    using services::AdError;
    using services::AdInfo;
    const AdError error{520, "no connection"};
    // A row makes its request, then lets notify raise SDK events. interstitialReady is set on the
    // double beforehand, and interstitialShows is how many shows must follow.
    struct Case {
        const char* what;
        AdType request;
        AdReward reward;
        bool interstitialReady;
        std::function<void(services::IAdsSdk&)> notify;
        std::vector<Outcome> expected;
        int interstitialShows;
    };
    // The SDK raises news in two sets, and the service listens to a different part of each. An
    // earned reward and a closed interstitial count only from infoEvents, a ready interstitial
    // only from formatEvents, while failures count from both. The rows that raise the ignored twin
    // matter: listening to both would pay out one reward twice.
    const std::vector<Case> cases = {
        {"reward earned", AdType::Rewarded, AdReward::Grenade, true,
         [](auto& s) { s.infoEvents.rewardedRewarded("DefaultRewardedVideo", AdInfo{}); },
         {{AdType::Rewarded, AdResult::Completed, AdReward::Grenade, ""}}, 0},
        {"older set's reward is ignored", AdType::Rewarded, AdReward::Grenade, true,
         [](auto& s) { s.formatEvents.rewardedVideoRewarded("DefaultRewardedVideo"); }, {}, 0},
        {"rewarded show failed in both sets", AdType::Rewarded, AdReward::Coins, true,
         [&](auto& s) {
             // One failure raised in both sets gives two equal reports, so a listener must be able
             // to take the same failure twice.
             s.formatEvents.rewardedVideoShowFailed(error);
             s.infoEvents.rewardedShowFailed(error, AdInfo{});
         },
         {{AdType::Rewarded, AdResult::Failed, AdReward::Coins, "no connection"},
          {AdType::Rewarded, AdResult::Failed, AdReward::Coins, "no connection"}},
         0},
        {"no rewarded advert", AdType::Rewarded, AdReward::MoreCoins, true,
         [](auto& s) { s.infoEvents.rewardedUnavailable(); },
         {{AdType::Rewarded, AdResult::Unavailable, AdReward::MoreCoins, ""}}, 0},
        {"interstitial load failed in both sets", AdType::Interstitial, AdReward::No, true,
         [&](auto& s) {
             s.formatEvents.interstitialLoadFailed(error);
             s.infoEvents.interstitialLoadFailed(error);
         },
         {{AdType::Interstitial, AdResult::Failed, AdReward::No, "no connection"},
          {AdType::Interstitial, AdResult::Failed, AdReward::No, "no connection"}},
         0},
        {"interstitial show failed in both sets", AdType::Interstitial, AdReward::No, true,
         [&](auto& s) {
             s.formatEvents.interstitialShowFailed(error);
             s.infoEvents.interstitialShowFailed(error, AdInfo{});
         },
         {{AdType::Interstitial, AdResult::Failed, AdReward::No, "no connection"},
          {AdType::Interstitial, AdResult::Failed, AdReward::No, "no connection"}},
         0},
        {"interstitial ready is shown", AdType::Interstitial, AdReward::No, true,
         [](auto& s) { s.formatEvents.interstitialReady(); }, {}, 1},
        {"interstitial ready but not ready", AdType::Interstitial, AdReward::No, false,
         [](auto& s) { s.formatEvents.interstitialReady(); },
         {{AdType::Interstitial, AdResult::Failed, AdReward::No, ""}}, 0},
        {"newer set's ready is ignored", AdType::Interstitial, AdReward::No, true,
         [](auto& s) { s.infoEvents.interstitialReady(AdInfo{}); }, {}, 0},
        {"interstitial closed", AdType::Interstitial, AdReward::No, true,
         [](auto& s) {
             s.infoEvents.interstitialClosed(AdInfo{});
             s.formatEvents.interstitialClosed();
         },
         {{AdType::Interstitial, AdResult::Completed, AdReward::No, ""}}, 0},
        {"banner request ignores rewarded news", AdType::Banner, AdReward::No, true,
         [&](auto& s) {
             s.infoEvents.rewardedRewarded("DefaultRewardedVideo", AdInfo{});
             s.infoEvents.rewardedShowFailed(error, AdInfo{});
         },
         {}, 0},
        {"banner request ignores interstitial news", AdType::Banner, AdReward::No, true,
         [&](auto& s) {
             // The double is ready here, so the expected 0 shows prove that the format is checked
             // before anything is shown.
             s.formatEvents.interstitialReady();
             s.infoEvents.interstitialClosed(AdInfo{});
             s.formatEvents.interstitialLoadFailed(error);
         },
         {}, 0},
        {"rewarded request ignores interstitial news", AdType::Rewarded, AdReward::Ammo, true,
         [](auto& s) { s.infoEvents.interstitialClosed(AdInfo{}); }, {}, 0},
        {"banner news reports nothing", AdType::Banner, AdReward::No, true,
         [&](auto& s) {
             // The format matches in this row and still nothing is reported: a banner has no
             // outcome, loaded or failed.
             s.formatEvents.bannerLoadFailed(error);
             s.infoEvents.bannerLoaded(AdInfo{});
         },
         {}, 0},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        sdk->interstitialShows = 0;
        sdk->interstitialReady = c.interstitialReady;
        // Has to come before notify, whose events are matched against this request.
        ads->ShowAd(c.request, c.reward);
        c.notify(*sdk);
        EXPECT_EQ(outcomes, c.expected) << c.what;
        EXPECT_EQ(sdk->interstitialShows, c.interstitialShows) << c.what;
    }
}

// News carries no mark of the request it belongs to. The late Unavailable is about the Ammo
// request, yet it is reported with Coins, the reward in force when it arrives.
TEST_F(AdsFixture, LaterNotificationsOfTheSameFormatCarryTheNewReward) {
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);
    sdk->infoEvents.rewardedRewarded("p", {});
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    sdk->infoEvents.rewardedUnavailable();  // late news of the first request
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Completed, AdReward::Ammo, ""},
                                              {AdType::Rewarded, AdResult::Unavailable, AdReward::Coins, ""}}));
}

TEST_F(AdsFixture, SubscribersInOrderAndOneRemovingItself) {
    ads->RemoveAdFinishedListener(&subscriber);
    std::vector<std::string> calls;
    int first = 0, second = 0, never = 0;
    ads->AddAdFinishedListener(&first, [&](AdType, AdResult r, AdReward w, const std::string&) {
        // Each entry ends in the result and the reward: "31" is Unavailable (3) for Coins (1),
        // "33" is Unavailable for Grenade (3).
        calls.push_back("first " + std::to_string(static_cast<int>(r)) + std::to_string(static_cast<int>(w)));
        // The list changes while a report is being delivered. The next listener must still get its
        // turn, so "second 31" follows "first 31".
        ads->RemoveAdFinishedListener(&first);
    });
    ads->AddAdFinishedListener(&second, [&](AdType, AdResult r, AdReward w, const std::string&) {
        calls.push_back("second " + std::to_string(static_cast<int>(r)) + std::to_string(static_cast<int>(w)));
    });
    ads->AddAdFinishedListener(&never, [&](AdType, AdResult, AdReward, const std::string&) { calls.push_back("never"); });
    ads->RemoveAdFinishedListener(&never);
    ads->RemoveAdFinishedListener(&never);  // not subscribed: nothing happens

    sdk->rewardedAvailable = false;
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    ads->ShowAd(AdType::Rewarded, AdReward::Grenade);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 31", "second 31", "second 33"}));

    ads->RemoveAdFinishedListener(&second);
    EXPECT_EQ(ads->adFinishedListenerCount(), 0u);
    ads->ShowAd(AdType::Rewarded, AdReward::Grenade);  // dropped silently
    EXPECT_EQ(calls.size(), 3u);
}

// Being subscribed when a report starts is not enough: b is removed before its turn and must not
// be called. Delivery from a copy of the list, without looking again, would call it.
TEST_F(AdsFixture, AHandlerMayRemoveAnotherWhileNotified) {
    int a = 0, b = 0;
    std::vector<std::string> calls;
    ads->AddAdFinishedListener(&a, [&](AdType, AdResult, AdReward, const std::string&) {
        calls.push_back("a");
        ads->RemoveAdFinishedListener(&b);
    });
    ads->AddAdFinishedListener(&b, [&](AdType, AdResult, AdReward, const std::string&) { calls.push_back("b"); });
    sdk->rewardedAvailable = false;
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(outcomes.size(), 1u) << "the first subscriber heard it too";
}

// The key here is a Behaviour, not a plain int, and RemoveAdFinishedListener is not called: the
// component's destruction has to end the subscription.
TEST_F(AdsFixture, DestroyedBehaviourIsNotCalled) {
    struct Screen : engine::Behaviour {
        int calls = 0;
    };
    Screen* screen = world.CreateObject("Screen")->AddComponent<Screen>();
    int* calls = &screen->calls;
    ads->AddAdFinishedListener(screen, [calls](AdType, AdResult, AdReward, const std::string&) { (*calls)++; });
    sdk->rewardedAvailable = false;
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);
    EXPECT_EQ(screen->calls, 1);
    world.Destroy(screen->gameObject());
    world.Step(0.02f);
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);  // would write into the destroyed screen
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(AdsFixture, SdkSubscriptionsAreMadeOnceAndReleasedOnDestruction) {
    // Runs the component through being disabled and enabled. If that subscribed to the SDK a
    // second time, the one closing below would be reported twice.
    ads->SetEnabled(false);
    ads->SetEnabled(true);
    ads->ShowAd(AdType::Interstitial, AdReward::No);
    sdk->infoEvents.interstitialClosed({});
    EXPECT_EQ(outcomes.size(), 1u) << "enabling again must not double the reports";
    // Gives the zeros below their meaning: a subscription existed, so 0 shows that it was
    // released, not that it was never made.
    EXPECT_GT(sdk->infoEvents.interstitialClosed.size(), 0u);

    // The SDK belongs to the hub and outlives the component, so a subscription left behind would
    // call into a destroyed service.
    world.Destroy(ads);
    world.Step(0.02f);
    EXPECT_EQ(sdk->infoEvents.interstitialClosed.size(), 0u);
    EXPECT_EQ(sdk->formatEvents.interstitialReady.size(), 0u);
    EXPECT_EQ(sdk->infoEvents.rewardedRewarded.size(), 0u);
    sdk->infoEvents.rewardedRewarded("p", {});
    sdk->formatEvents.interstitialReady();
    EXPECT_EQ(outcomes.size(), 1u);
}

// The stand-in SDK behind the service, as the game runs it.
struct SimulatedFixture : qmtest::ServiceTest {
    qmtest::ScratchWorld world{scratch.path()};
    services::SimulatedAdsSdk* sdk = nullptr;
    AdsService* ads = nullptr;
    std::vector<Outcome> outcomes;
    int subscriber = 0;

    // Has to come first in a test, since sdk and ads are null until then. The mode differs between
    // tests, so SetUp cannot do this. An advert lasts the 3.0f seconds given here.
    void Make(services::AdsMode mode) {
        auto s = std::make_unique<services::SimulatedAdsSdk>(mode, 3.0f);
        sdk = s.get();
        services::ServiceHub::Of(world).SetAds(std::move(s));
        ads = world.CreateObject("Data")->AddComponent<AdsService>();
        ads->AddAdFinishedListener(&subscriber, [this](AdType t, AdResult r, AdReward w, const std::string& m) {
            outcomes.push_back({t, r, w, m});
        });
        // One frame for the component to start before a request is made. It counts in frameCount,
        // hence the 1u in TheAdvertLastsThreeSecondsOfTheRealClock.
        world.Step(1.0f / 64.0f);
    }
    // 1/64 is exact in binary, so 64 steps add up to exactly one second and a test can name the
    // very frame on which an advert ends.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 64.0f);
    }
};

TEST_F(SimulatedFixture, RewardedVideoRunsThreeRealSecondsThenCompletes) {
    Make(services::AdsMode::Simulate);
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    ASSERT_EQ(world.time.timeScale, 0.0f);
    EXPECT_TRUE(sdk->overlay().showing);
    // 64 frames are 1 s of the 3. The countdown moves although timeScale is 0, so it must run on
    // unscaled time.
    Frames(64);
    EXPECT_FLOAT_EQ(sdk->overlay().remainingSeconds, 2.0f);
    EXPECT_EQ(sdk->overlay().format, services::AdFormat::RewardedVideo);
    // 64 + 127 = 191 frames leave 1/64 s; the next one makes 192 / 64 = 3 s and completes the
    // advert.
    Frames(127);
    EXPECT_TRUE(outcomes.empty()) << "still showing with a frame to go";
    Frames(1);
    EXPECT_FALSE(sdk->overlay().showing);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Completed, AdReward::Coins, ""}}));
    EXPECT_EQ(world.time.timeScale, 0.0f) << "the requester's handler sets time going again";
}

// On a slow machine (8 frames a second) the advert still lasts three real
// seconds, not three seconds' worth of frames at some assumed rate.
TEST_F(SimulatedFixture, TheAdvertLastsThreeSecondsOfTheRealClock) {
    Make(services::AdsMode::Simulate);
    engine::ManualClock clock;
    engine::FrameDriver driver(world, clock);
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    ASSERT_EQ(world.time.timeScale, 0.0f);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 8.0);
            driver.Frame();
        }
    };
    run(20);  // 2.5 s
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FLOAT_EQ(sdk->overlay().remainingSeconds, 0.5f);
    // 0.5 s is left, which is four frames of 1/8 s; the fifth shows that no second report follows.
    run(5);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Completed, AdReward::Coins, ""}}));
    // One step from Make and one for each Frame call: a slow frame is not cut into several smaller
    // steps.
    EXPECT_EQ(world.time.frameCount, 1u + 25u) << "25 frames, not 180";
}

TEST_F(SimulatedFixture, InterstitialLoadsShowsAndCloses) {
    Make(services::AdsMode::Simulate);
    ads->ShowAd(AdType::Interstitial, AdReward::No);
    EXPECT_FALSE(sdk->overlay().showing) << "loading first";
    Frames(1);
    EXPECT_TRUE(sdk->overlay().showing) << "shown when ready";
    EXPECT_EQ(sdk->overlay().format, services::AdFormat::Interstitial);
    Frames(3 * 64 + 1);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Interstitial, AdResult::Completed, AdReward::No, ""}}));
}

TEST_F(SimulatedFixture, BannerShowsUntilHidden) {
    Make(services::AdsMode::Simulate);
    ads->ShowAd(AdType::Banner, AdReward::No);
    Frames(1);
    EXPECT_TRUE(sdk->overlay().bannerShown);
    EXPECT_EQ(sdk->overlay().bannerPosition, services::BannerPosition::Top);
    ads->HideBanner();
    EXPECT_FALSE(sdk->overlay().bannerShown);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(SimulatedFixture, UnavailableModeHasNoAdverts) {
    Make(services::AdsMode::Unavailable);
    ads->ShowAd(AdType::Rewarded, AdReward::Ammo);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdType::Rewarded, AdResult::Unavailable, AdReward::Ammo, ""}}));
    outcomes.clear();
    ads->ShowAd(AdType::Interstitial, AdReward::No);
    // The rewarded answer came inside ShowAd; an interstitial is found missing only when its load
    // fails, one frame later.
    Frames(1);
    // Two equal reports, because a failed load is raised in both event sets.
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, {AdType::Interstitial, AdResult::Failed, AdReward::No, "No fill"})));
}

TEST_F(SimulatedFixture, FailModeFailsWithADescription) {
    Make(services::AdsMode::Fail);
    ads->ShowAd(AdType::Rewarded, AdReward::Grenade);
    // Unlike in Unavailable mode an advert is said to exist, so ShowAd has nothing to report yet
    // and the failure comes with the next frame.
    EXPECT_TRUE(outcomes.empty());
    Frames(1);
    const std::string shown = "Simulated failure: the advert could not be shown";
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, {AdType::Rewarded, AdResult::Failed, AdReward::Grenade, shown})));
    outcomes.clear();
    ads->ShowAd(AdType::Interstitial, AdReward::No);
    Frames(1);
    const std::string loaded = "Simulated failure: the advert could not be loaded";
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, {AdType::Interstitial, AdResult::Failed, AdReward::No, loaded})));
}

TEST_F(SimulatedFixture, PausedApplicationHoldsTheAdvert) {
    Make(services::AdsMode::Simulate);
    ads->ShowAd(AdType::Rewarded, AdReward::Coins);
    Frames(64);
    world.SetApplicationPause(true);
    // 1000 frames are over 15 s, far more than the advert needs to end, yet the 2 s left before
    // the pause must remain.
    Frames(1000);
    EXPECT_FLOAT_EQ(sdk->overlay().remainingSeconds, 2.0f);
    world.SetApplicationPause(false);
    // 128 / 64 = 2 s, exactly what was left, with no frame to spare.
    Frames(128);
    EXPECT_EQ(outcomes.size(), 1u);
}

}  // namespace
