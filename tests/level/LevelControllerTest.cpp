/*
 * Checks the day controller in two ways. The DaySetUp and DayDrops tests feed tables of inputs to
 * plain calculations and need no world; many of the inputs sit right at a threshold. The
 * PathObjectWorld tests build a small world with a player, an arrow and one path object, then
 * switch the highlight or move the player and step at 60 frames a second. What happened is read
 * from the arrow's state, the highlight flag and the controller's zombiesWoken count, which start
 * fresh because the fixture is built anew for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/weapons/CombatLayers.h"
#include "engine/citygen/CityConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/ArrowIndicator.h"
#include "level/GamePathObject.h"
#include "level/LevelController.h"
#include "level/LevelScriptable.h"

namespace {

using Quellmarch::ArrowIndicator;
using Quellmarch::Controllers::GamePathObject;
using Quellmarch::Controllers::LevelController;

TEST(DaySetUp, QualityFollowsMemory) {
    struct Case { int mb; int level; };
    // The cases come in pairs on either side of a step: 1899 MB still gives level 1 and 1900 MB
    // gives 2. From 4900 MB on the level stays at 5.
    for (auto c : {Case{1, 1}, Case{1899, 1}, Case{1900, 2}, Case{2899, 2}, Case{2900, 3}, Case{3899, 3},
                   Case{3900, 4}, Case{4899, 4}, Case{4900, 5}, Case{64000, 5}})
        EXPECT_EQ(LevelController::DefaultQualityLevel(c.mb), c.level) << c.mb << " MB";
}

TEST(DaySetUp, PostProcessingOnlyAbove4000MB) {
    struct Case { int mb; bool on; };
    for (auto c : {Case{1024, false}, Case{4000, false}, Case{4001, true}, Case{16000, true}})
        EXPECT_EQ(LevelController::DefaultSpecialEffect(c.mb), c.on) << c.mb << " MB";
}

TEST(DaySetUp, TimerReadsMinutesAndSecondsWithoutHours) {
    struct Case { float seconds; const char* text; };
    // Whole hours are dropped: 3725 s is 1 h 2 min 5 s and reads "02:05". Fractions are cut off,
    // so 59.9 s is still "00:59", and a negative time reads as zero.
    for (auto c : {Case{0.0f, "00:00"}, Case{59.9f, "00:59"}, Case{61.0f, "01:01"}, Case{3599.0f, "59:59"},
                   Case{3660.0f, "01:00"}, Case{3725.0f, "02:05"}, Case{-3.0f, "00:00"}})
        EXPECT_EQ(LevelController::FormatDayTime(c.seconds), c.text) << c.seconds << " s";
}

TEST(DaySetUp, MusicIsTheDayIndexModuloTheClips) {
    struct Case { int day, clips, index; };
    // Day 7 with 3 clips gives 7 % 3 = 1. With no clips there is nothing to divide by, and -1
    // stands for no music.
    for (auto c : {Case{7, 3, 1}, Case{0, 3, 0}, Case{2, 1, 0}, Case{5, 5, 0}, Case{4, 0, -1}})
        EXPECT_EQ(LevelController::MusicIndex(c.day, c.clips), c.index) << "day " << c.day << " of " << c.clips;
}

TEST(DaySetUp, MapSizeIsTruncated) {
    Quellmarch::LevelScriptable day;
    day.id = 77;
    // The fraction .9 tells cutting off from rounding, which would give 13. The x side becomes the
    // smallest city size and the y side the largest.
    day.mapSize.x = 12.9f;
    day.mapSize.y = 20.2f;
    engine::CityConfig config;
    day.Configure(config);
    EXPECT_EQ(config.seed, 77u);
    EXPECT_EQ(config.minCitySize, 12);
    EXPECT_EQ(config.maxCitySize, 20);
}

TEST(DayDrops, CandidatesAreZeroThenCountOverTry) {
    // With 3 zombies: 0, 3 (out of range), 1, 1, then 0 for good.
    struct Case { int k, index; };
    // The candidates follow whole-number division: 3/1 = 3, 3/2 = 1, 3/3 = 1, 3/4 = 0. Try 0 has
    // no quotient and gives 0 directly. Index 3 is one past the last of 3 zombies, so whoever uses
    // a candidate has to check its range.
    for (auto c : {Case{0, 0}, Case{1, 3}, Case{2, 1}, Case{3, 1}, Case{4, 0}, Case{9, 0}})
        EXPECT_EQ(LevelController::DropCandidate(c.k, 3), c.index) << "try " << c.k;
}

// A bare day controller, the player's hit capsule on "Player" with its arrow,
// and one path object.
class PathObjectWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The layers are defined first because NameToLayer looks up "Player" by name a few lines
        // on.
        Character_Controller::CombatLayers::Define(world.layers());
        player = world.CreateObject("Player");
        engine::GameObject* hit = world.CreateObject("Hit", &player->transform());
        hit->SetLayer(world.layers().NameToLayer("Player"));
        hit->AddComponent<engine::CapsuleCollider>();
        engine::GameObject* arrowObject = world.CreateObject("Arrow", &player->transform());
        // The arrow starts off centre at x 0.4 so that a later reset to x 0 can be seen.
        arrowObject->transform().SetLocalPosition({0.4f, 2.0f, 0.0f});
        arrow = arrowObject->AddComponent<ArrowIndicator>();
        arrowObject->SetActive(false);
        player->transform().SetPosition({100.0f, 0.0f, 0.0f});

        // The main character is set before EndBuild, so the controller already has its player when
        // the build ends.
        world.BeginBuild();
        day = world.CreateObject("Day")->AddComponent<LevelController>();
        day->mainCharacter.Reset(player);
        world.EndBuild();
        player->SetActive(true);  // the controller hides it until a city is built

        pathObject = MakePathObject({0.0f, 0.0f, 0.0f});
        Step(2);
    }
    GamePathObject* MakePathObject(engine::Vec3 at) {
        engine::GameObject* o = world.CreateObject("GamePath");
        o->transform().SetPosition(at);
        engine::GameObject* glow = world.CreateObject("HighlightAreaEffect", &o->transform());
        glow->SetActive(false);
        auto* p = o->AddComponent<GamePathObject>();
        p->highlightAreaEffect.Reset(glow);
        return p;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    // The path object stands at the origin, so x is also the player's distance from it in metres.
    void PutPlayer(float x) { player->transform().SetPosition({x, 0.0f, 0.0f}); }

    engine::World world{5};
    engine::GameObject* player = nullptr;
    ArrowIndicator* arrow = nullptr;
    LevelController* day = nullptr;
    GamePathObject* pathObject = nullptr;
};

TEST_F(PathObjectWorld, HighlightShowsTheArrowEvenAtTheOrigin) {
    // The fixture never assigns arrowIndicator, so the controller has to find the arrow itself,
    // even though its object is inactive.
    ASSERT_EQ(day->arrowIndicator.Get(), arrow);
    pathObject->SetHighlighted(true);
    EXPECT_TRUE(pathObject->IsHighlighted());
    EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "a path object at the world origin still has its arrow";
    EXPECT_TRUE(arrow->hasTarget());
    EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, 0.0f) << "every target puts the arrow back to x 0";
    Step();
    // The player stands at +x of the target: the arrow heads along -x.
    EXPECT_NEAR(arrow->transform().eulerAngles().y, 270.0f, 0.5f);
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, arrow->transform().localEulerAngles().y, 0.5f);

    pathObject->SetHighlighted(false);
    EXPECT_FALSE(pathObject->IsHighlighted());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_FALSE(arrow->hasTarget());
}

TEST_F(PathObjectWorld, PlayerWithin18MetresWakesTheAreaOnce) {
    pathObject->SetHighlighted(true);
    PutPlayer(40.0f);
    Step(5);
    EXPECT_TRUE(pathObject->IsHighlighted()) << "far away: nothing happens";
    EXPECT_EQ(day->zombiesWoken(), 0);
    PutPlayer(17.5f);  // the capsule's edge inside the 18 m sphere
    Step();
    EXPECT_FALSE(pathObject->IsHighlighted());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(day->zombiesWoken(), 1);
    Step(30);
    // Going further in, to 2 m, would wake the area again if the first contact had not cleared the
    // highlight.
    PutPlayer(2.0f);
    Step(30);
    EXPECT_EQ(day->zombiesWoken(), 1) << "once per highlighting";
}

// At 1 m the player is far inside the 18 m range, so the missing highlight is what keeps the count
// at 0.
TEST_F(PathObjectWorld, UnlitPathObjectIgnoresThePlayer) {
    PutPlayer(1.0f);
    Step(20);
    EXPECT_EQ(day->zombiesWoken(), 0);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(PathObjectWorld, AnEmptyPathLogsAndOffersTheWayHome) {
    engine::GameObject* failed = world.CreateObject("FailedView");
    failed->SetActive(false);
    day->failedView.Reset(failed);
    day->DungeonBuilderCompleted();  // as the path builder reports a city without a path
    EXPECT_TRUE(day->pathMissing());
    EXPECT_TRUE(day->HasDayEnded());
    EXPECT_TRUE(failed->activeSelf());
    // Readiness is forced on so that it is not what holds the first area back during the 40
    // frames, about 0.67 s.
    day->isLevelReady = true;
    Step(40);
    EXPECT_EQ(day->currentArea, 0) << "no area starts";
}

}  // namespace
