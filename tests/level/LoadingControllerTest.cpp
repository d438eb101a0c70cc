/*
 * Takes the loading screen through real scene changes in a world with three small scenes: 0 is the
 * start, 1 the home scene and 2 the day. Scene 0 has to be loaded first, because building it
 * creates the controller, bar and label that the tests then use through pointers. The controller
 * begins the home load by itself, outlives the start scene and then serves LoadHome and LoadDay.
 * Results are read from the active scene, the screen's visibility, the selected day and the log,
 * which is cleared before a stretch that is to be checked.
 */
#include "level/LoadingController.h"
#include "level/SceneController.h"

#include <gtest/gtest.h>

#include <memory>

#include "../data/DataTestSupport.h"
#include "data/AdsService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "support/MemoryAdsSdk.h"
#include "services/ServiceHub.h"

namespace Quellmarch::testing {
namespace {

using Controllers::LoadingController;

// A run with the progress holder in place and three one-object scenes; the
// start scene holds the loading screen with its bar and label.
class LoadingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto sdk = std::make_unique<services::MemoryAdsSdk>();
        // The plain pointer is taken before the move, since sdk is empty afterwards and the tests
        // still need to read the banner counter.
        ads = sdk.get();
        services::ServiceHub::Of(home.world).SetAds(std::move(sdk));
        home.Install();
        home.Settle();
        home.dc->adsService = home.dc->gameObject()->AddComponent<AdsService>();
        engine::World& w = home.world;
        w.RegisterScene(0, "Start", [this](engine::World& world) { BuildStart(world); });
        w.RegisterScene(1, "Home", [](engine::World& world) { world.CreateObject("HomeRoot"); });
        w.RegisterScene(2, "Day", [](engine::World& world) { world.CreateObject("DayRoot"); });
    }

    void BuildStart(engine::World& world) {
        engine::GameObject* screen = world.CreateObject("LoadingScreen");
        engine::GameObject* bar = world.CreateObject("Bar", &screen->transform());
        slider = bar->AddComponent<engine::Slider>();
        // A maximum of 100 lets the bar hold percent: progress 0.3 is shown as 30.
        slider->SetMaxValue(100.0f);
        engine::GameObject* label = world.CreateObject("Percent", &screen->transform());
        text = label->AddComponent<engine::Text>();
        loading = screen->AddComponent<LoadingController>();
        loading->loadingSlider = bar;
        loading->loadingProgressText = text;
    }

    // The start scene is in and the home scene has finished loading.
    void StartGame() {
        home.world.LoadScene(0);
        Step(8);
        ASSERT_EQ(home.world.activeSceneIndex(), 1);
    }
    void Step(int frames = 1) { home.Step(frames); }
    bool ScreenShown() const { return loading->gameObject()->activeSelf(); }

    ScratchRun run;  // before home: the holder's folders are the scratch ones
    HomeFixture home;
    services::MemoryAdsSdk* ads = nullptr;
    LoadingController* loading = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;

};

TEST_F(LoadingFixture, StartSceneOpensHomeAndHidesTheScreen) {
    home.world.LoadScene(0);
    Step();  // its start begins the load
    EXPECT_TRUE(ScreenShown());
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 1);
    EXPECT_EQ(LoadingController::Instance(home.world), loading) << "survives the change";
    EXPECT_FALSE(ScreenShown());
}

TEST_F(LoadingFixture, ProgressIsReportedOncePerFrameUntilTheSceneIsIn) {
    home.world.LoadScene(0);
    home.log.lines.clear();
    Step();
    // The first step runs as the load begins, the next at this frame's end.
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
    EXPECT_EQ(text->text, "30%");
    Step(8);
    // Only the loading lines are kept, as other parts may log in the same frames. Comparing the
    // whole list also shows that no step is reported twice.
    std::vector<std::string> reports;
    for (const auto& l : home.log.lines)
        if (l.find("Loading: ") != std::string::npos || l.find("level loaded") != std::string::npos)
            reports.push_back(l);
    EXPECT_EQ(reports, (std::vector<std::string>{"Loading: 0", "Loading: 0.3", "Loading: 0.6", "Loading: 0.9",
                                                 "level loaded"}))
        << home.log.All();
}

TEST_F(LoadingFixture, DayLoadsOnlyWhenUnlocked) {
    struct Case { int gameLevel; int day; bool loads; };
    StartGame();
    // A day loads when 0 <= day < gameLevel. Level 3 opens days 0 to 2, so day 3 is refused, and
    // so is -1.
    for (auto c : {Case{3, 2, true}, Case{3, 0, true}, Case{3, 3, false}, Case{1, 5, false}, Case{3, -1, false}}) {
        SCOPED_TRACE(::testing::Message() << "gameLevel " << c.gameLevel << " day " << c.day);
        // Each case starts from the home scene again, since the one before may have ended in the
        // day.
        loading->LoadHome();
        Step(8);
        home.dc->playerData.gameLevel = c.gameLevel;
        // No case asks for day 7, so finding it afterwards proves that a refused request left the
        // selection alone.
        home.dc->selectedLevel = 7;
        // The counter keeps growing over the cases, so each compares with its value just before
        // the request.
        int banners = ads->bannerDestroys;
        loading->LoadDay(c.day);
        EXPECT_EQ(ScreenShown(), c.loads);
        Step(8);
        EXPECT_EQ(home.world.activeSceneIndex(), c.loads ? 2 : 1);
        EXPECT_EQ(home.dc->selectedLevel, c.loads ? c.day : 7);
        EXPECT_EQ(ads->bannerDestroys, banners + (c.loads ? 1 : 0));
        EXPECT_FALSE(ScreenShown());
    }
}

TEST_F(LoadingFixture, HomeLoadsFromTheDay) {
    StartGame();
    home.dc->playerData.gameLevel = 2;
    loading->LoadDay(1);
    Step(8);
    ASSERT_EQ(home.world.activeSceneIndex(), 2);
    loading->LoadHome();
    EXPECT_TRUE(ScreenShown());
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 1);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(LoadingFixture, LoadDoneAtOnceHidesWithoutAPercentage) {
    StartGame();
    home.log.lines.clear();
    text->text = "untouched";
    loading->gameObject()->SetActive(true);  // as LoadHome and LoadDay show it
    loading->StartRoutine(loading->LoadScene(9));  // no such scene: the engine reports it done at once
    // No frame is stepped in between, so the routine has to run to its end inside StartRoutine; if
    // it waited even once, the screen would still be up.
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(text->text, "untouched");
    EXPECT_FALSE(home.log.Contains("Loading: "));
    EXPECT_TRUE(home.log.Contains("level loaded"));
}

TEST_F(LoadingFixture, ProgressShowsAsPercentOnBarAndWholePercentInLabel) {
    StartGame();
    struct Case { float progress; float bar; const char* label; const char* logged; };
    // The label cuts off where the bar does not: 0.999 puts 99.9 on the bar but "99%" in the text,
    // so it does not claim 100% early.
    for (auto c : {Case{0.456f, 45.6f, "45%", "Loading: 0.456"}, Case{0.0f, 0.0f, "0%", "Loading: 0"},
                   Case{0.999f, 99.9f, "99%", "Loading: 0.999"}, Case{0.9f, 90.0f, "90%", "Loading: 0.9"}}) {
        SCOPED_TRACE(c.logged);
        home.log.lines.clear();
        loading->ShowProgress(c.progress);
        EXPECT_NEAR(slider->value(), c.bar, 1e-4f);
        EXPECT_EQ(text->text, c.label);
        EXPECT_EQ(home.log.lines.size(), 1u);
        EXPECT_TRUE(home.log.Contains(c.logged)) << home.log.All();
    }
}

TEST_F(LoadingFixture, NewerRequestReplacesAnUnfinishedLoad) {
    StartGame();
    home.dc->playerData.gameLevel = 2;
    loading->LoadDay(1);
    // One frame starts the day load but does not finish it, which leaves something for LoadHome to
    // replace.
    Step();
    loading->LoadHome();  // before the day is in
    home.log.lines.clear();
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 1);
    EXPECT_FALSE(ScreenShown());
    // Home is in by now, so the log is cleared once more: a progress line in the next five frames
    // could only come from a routine that kept running.
    home.log.lines.clear();
    Step(5);
    EXPECT_FALSE(home.log.Contains("Loading: ")) << "no routine left following the dropped load";
}

TEST_F(LoadingFixture, DayListStartsUnlockedDaysThroughTheLoadingScreen) {
    StartGame();
    home.dc->playerData.gameLevel = 2;
    // The scene controller is handed no reference to the loading screen and has to reach it by
    // itself.
    auto* scenes = home.world.CreateObject("SceneController")->AddComponent<Controllers::SceneController>();
    // Level 2 opens days 0 and 1, so day 2 is the first locked one and the home scene has to stay.
    scenes->StartDay(2);  // locked
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 1);
    scenes->StartDay(1);
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 2);
    EXPECT_EQ(home.dc->selectedLevel, 1);
}

}  // namespace
}  // namespace Quellmarch::testing
