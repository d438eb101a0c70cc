/*
 * Runs a whole day scene frame by frame and checks how it moves from area to area and how it ends.
 * DayWorld builds the scene over its own world; a test then waits with StepUntil for the
 * LevelController to reach a state, kills the zombies or the player, and steps on to see what
 * follows. The controller's currentArea is 0 until the first area starts and counts from 1 after
 * that, so waiting for 1 must come before reading or killing the area's zombies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ZombieFixture.h"
#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "level/ArrowIndicator.h"
#include "level/GamePathBuilder.h"
#include "level/GamePathObject.h"
#include "level/LevelController.h"
#include "scenes/CityLooks.h"
#include "scenes/DayScene.h"
#include "services/Device.h"

namespace Quellmarch::testing {
namespace {

using Controllers::LevelController;

// An area with one enemy entry; its environments and drop items stay empty until the test adds
// some.
Area Walkers(int count) {
    Area a;
    a.enemies.push_back({"walker", count});
    return a;
}

// The starting point is an index on the path, and area n lies n points further on: with start 0
// the first area is at point 1, with start 4 at point 5.
LevelScriptable TestDay(std::vector<Area> areas, int32_t startingPoint = 0) {
    LevelScriptable d;
    d.id = 4242;
    d.mapSize.x = 12.0f;
    d.mapSize.y = 14.0f;
    d.startingPoint = startingPoint;
    d.name = "Test Day";
    d.areas = std::move(areas);
    return d;
}

// The day scene as the game builds it, over a live progress holder holding
// the test day (and two more, so a won day shows the victory view).
class DayWorld {
public:
    explicit DayWorld(const LevelScriptable& testDay) {
        engine::World& w = home.world;
        Character_Controller::CombatLayers::Define(w.layers());
        Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(w));
        auto first = std::make_shared<const LevelScriptable>(testDay);
        home.dayList = {first, first, first};
        home.Install();
        home.Settle();
        home.dc->selectedLevel = 0;
        home.dc->playerData.gameLevel = 2;  // past the first day's tutorial
        // Pins the memory size, which decides graphics defaults such as the special effects, so
        // the result does not depend on the machine running the tests.
        services::Device::OverrideMemoryMB(w, 8000);
        engine::GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->AddComponent<engine::Camera>();

        std::vector<engine::AssetError> musicErrors;
        // An EXPECT, because a fatal ASSERT cannot be used in a constructor. A failed load is
        // reported and the building goes on.
        EXPECT_TRUE(w.GetOrCreateSystem<engine::MediaSystem>().clips().LoadFile(AssetDir() + "/audio/music.json",
                                                                                musicErrors))
            << engine::FirstAssetError(musicErrors);

        auto content = SharedContent();
        Scenes::DaySceneSetup setup;
        setup.content = content;
        setup.templates = std::make_shared<const Scenes::TemplateLibrary>(content);
        setup.animationDir = AssetDir() + "/animation";
        setup.looks = Scenes::MakeCityLooks(&content->palette);
        // The aliasing constructor: the pointer leads to the champion inside the content but
        // shares ownership of the whole content, so the champion lives as long as anything holds
        // it.
        setup.player.champion =
            std::shared_ptr<const Character_Controller::ChampionScriptable>(content, &content->characters.champion());
        setup.player.equipment = home.dc->equipmentScriptable;
        setup.player.animationDir = setup.animationDir;
        day = Scenes::BuildDayScene(w, setup);
        // The end views the sequences show.
        for (auto* view : {&day->victoryView, &day->finishedView, &day->failedView}) {
            // Plain hidden objects stand in for the views, so one that is active later was shown
            // by the day's own sequence.
            engine::GameObject* o = w.CreateObject("EndView");
            o->SetActive(false);
            view->Reset(o);
        }
    }

    void Step(int frames = 1) { home.Step(frames); }
    // Checks before each step and once more after the last, so a condition that already holds
    // costs no frame. False means it still did not hold after maxFrames steps.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // A day that ends before it becomes ready also stops the wait, so true alone does not mean
    // that the day is being played.
    bool Ready() { return StepUntil([&] { return day->isLevelReady || day->HasDayEnded(); }); }

    // Gives the origin for an index without a node or marker, so tests that compare positions
    // check the path length first.
    engine::Vec3 PointPosition(int index) const {
        const GamePath* node = day->gamePathBuilder->GetPathNode(index);
        return node && node->marker ? node->marker->position() : engine::Vec3(0.0f);
    }
    // Keeps the order of the enemies list but skips objects that are gone, so the result can be
    // shorter than that list. An object without a Zombie gives a null entry, which callers have to
    // check.
    std::vector<Character_Controller::Zombie*> Zombies() const {
        std::vector<Character_Controller::Zombie*> out;
        for (const auto& e : day->enemies)
            if (auto* o = e.Get()) out.push_back(o->GetComponentInChildren<Character_Controller::Zombie>(true));
        return out;
    }
    // Hits only the zombies listed at this moment. Call it after the area has started, then step
    // until the controller has noticed the deaths.
    void KillArea() {
        for (auto* z : Zombies())
            if (z) z->TakeHit(1e6f);
    }
    void KillPlayer() { day->character->TakeHit(1000000, nullptr, engine::Vec3(0.0f, 0.0f, 1.0f), 0.0f, engine::Vec3(0.0f)); }
    // Looks at the view's own active flag, not at its parents; an unset view counts as hidden.
    bool Shown(const LevelController::View& v) const { return v.Get() && v.Get()->activeSelf(); }
    // The marker text keeps an unset label apart from one that is merely empty.
    std::string Text(const LevelController::Label& l) const { return l.Get() ? l.Get()->text : "<none>"; }
    int PathLength() const { return day->gamePathBuilder->GetPathLength(); }

    HomeFixture home;
    // Not owned: the controller lives in the world held by home and is valid only as long as that
    // is.
    LevelController* day = nullptr;
};

TEST(DayFlow, EachAreaStartsWhenThePreviousIsClearedThenTheDayIsWon) {
    Area first = Walkers(3);
    first.environments.push_back({"ExplosiveBarrel", 2});
    DayWorld d(TestDay({first, Area{}, Walkers(2)}));
    ASSERT_TRUE(d.Ready());
    // Start at point 0 plus areas at points 1, 2 and 3 make four points.
    ASSERT_GE(d.PathLength(), 4) << "the test city needs a path for three areas";

    // The player stands on the starting point, shown, facing the next one.
    engine::GameObject* player = d.day->mainCharacter.Get();
    ASSERT_TRUE(player->activeSelf());
    const engine::Vec3 start = d.PointPosition(0);
    EXPECT_NEAR(player->transform().position().x, start.x, 0.3f);
    EXPECT_NEAR(player->transform().position().z, start.z, 0.3f);
    EXPECT_EQ(d.Text(d.day->totalAreasText), "3");

    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    EXPECT_EQ(d.Text(d.day->completedAreasText), "0");
    // The first day plays the first of the day's loops.
    ASSERT_EQ(d.day->musicClips.size(), 2u);
    ASSERT_NE(d.day->music.Get(), nullptr);
    EXPECT_EQ(d.day->music.Get()->clip, d.day->musicClips[0]);
    ASSERT_EQ(d.day->enemies.size(), 3u);
    const engine::Vec3 area1 = d.PointPosition(1);
    // Drawn within 5 m; the agent may step onto the walkable street beside the spot.
    constexpr float kSnap = 0.5f;
    // Each axis is checked by itself, so the allowed region is a square reaching 5 + 0.5 = 5.5 m
    // from the point either way.
    for (auto* z : d.Zombies()) {
        ASSERT_NE(z, nullptr);
        EXPECT_LE(std::abs(z->transform().position().x - area1.x), 5.0f + kSnap);
        EXPECT_LE(std::abs(z->transform().position().z - area1.z), 5.0f + kSnap);
    }
    int barrels = 0;
    for (auto* b : d.home.world.FindObjectsOfType<::ExplosiveBarrelScript>()) {
        const engine::Vec3 p = b->transform().position();
        // Counts by distance from the area's point, so barrels standing elsewhere in the city do
        // not matter.
        if (std::abs(p.x - area1.x) <= 3.0f && std::abs(p.z - area1.z) <= 3.0f) ++barrels;
    }
    EXPECT_EQ(barrels, 2);
    // The area's path object glows and the arrow points at it.
    Controllers::GamePathObject* mark = d.day->FindPathObject(d.day->GetCurrentPointIndex());
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsHighlighted());
    ArrowIndicator* arrow = d.day->arrowIndicator.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());

    d.KillArea();
    // The empty second area counts as cleared at once; the third starts.
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 3; }));
    EXPECT_EQ(d.Text(d.day->completedAreasText), "2");
    ASSERT_EQ(d.day->enemies.size(), 2u);
    EXPECT_FALSE(d.day->HasDayEnded());

    d.KillArea();
    ASSERT_TRUE(d.StepUntil([&] { return d.day->HasDayEnded(); }));
    EXPECT_TRUE(d.day->dayWon());
    EXPECT_TRUE(d.Shown(d.day->victoryView));
    EXPECT_FALSE(d.Shown(d.day->failedView));
    EXPECT_EQ(d.Text(d.day->completedAreasText), "3");
    // The day's loop gave way to the victory tune.
    engine::AudioSource* music = d.day->music.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(d.day->victoryMusicClip);
    EXPECT_EQ(music->clip, d.day->victoryMusicClip);
    const int areaAfterVictory = d.day->currentArea;
    // The last area stays cleared in these frames, so a victory that could run again would have
    // time to do so.
    d.Step(120);
    EXPECT_EQ(d.day->currentArea, areaAfterVictory) << "the victory ran once";
}

// With three zombies the candidate indexes are 0, 3 and 3 / 2 = 1. The first drop takes 0; the
// second finds 0 taken and 3 past the end, and takes 1; the third finds none of them open and ends
// the search.
TEST(DayFlow, DropsGoToZeroThenCountOverTryAndStopWhenNoZombieIsLeft) {
    Area a = Walkers(3);
    a.dropItems = {{"PrimaryAmmoPickup", 1}, {"HealthPickup", 1}, {"SecondaryAmmoPickup", 1}, {"HealthPickup", 3}};
    DayWorld d(TestDay({a}));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    auto zombies = d.Zombies();
    ASSERT_EQ(zombies.size(), 3u);
    EXPECT_EQ(zombies[0]->dropItems.size(), 1u) << "the first drop goes to zombie 0";
    EXPECT_EQ(zombies[1]->dropItems.size(), 1u) << "the second tries 0, 3, then gives to 3 / 2";
    EXPECT_EQ(zombies[2]->dropItems.size(), 0u) << "no candidate index reaches zombie 2";
    EXPECT_TRUE(d.home.log.Contains("no zombie left to carry \"SecondaryAmmoPickup\"")) << "the search stops, logged";
}

TEST(DayFlow, AreasPastTheEndOfThePathAreEmptyAndCleared) {
    int length = 0;
    {
        // This world only measures the path. It is destroyed at the end of the block, before the
        // one under test is built.
        DayWorld probe(TestDay({Walkers(1)}));
        ASSERT_TRUE(probe.Ready());
        length = probe.PathLength();
    }
    // Keeps the start below from going negative. With a length of 6 the start is 4, the first area
    // is at 5, the last point, and the others would be at 6 and 7.
    ASSERT_GE(length, 2);
    // The first area lies on the last point; the two after it on none.
    DayWorld d(TestDay({Walkers(1), Walkers(2), Walkers(2)}, length - 2));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    EXPECT_EQ(d.day->enemies.size(), 1u);
    d.KillArea();
    // One kill is enough: the walkers of the other two areas are never created, so those areas
    // clear by themselves.
    ASSERT_TRUE(d.StepUntil([&] { return d.day->HasDayEnded(); }));
    EXPECT_TRUE(d.day->dayWon());
    EXPECT_EQ(d.Text(d.day->completedAreasText), "3");
}

TEST(DayFlow, NoStartOnThePathLogsAndOffersTheWayHome) {
    DayWorld d(TestDay({Walkers(1)}, 500));
    ASSERT_TRUE(d.Ready());
    // Time for the failed view to appear, and for an area to start if one wrongly could.
    d.Step(120);
    EXPECT_TRUE(d.day->pathMissing());
    EXPECT_TRUE(d.home.log.Contains("none for the start at 500"));
    EXPECT_TRUE(d.Shown(d.day->failedView)) << "the failed view leads home";
    EXPECT_EQ(d.day->currentArea, 0) << "no area starts";
    EXPECT_TRUE(d.day->enemies.empty());
}

TEST(DayFlow, AreaObjectsGiveUpLoggedWhenNoSpotIsFree) {
    Area second;
    second.environments.push_back({"ExplosiveBarrel", 2});
    DayWorld d(TestDay({Walkers(1), second}));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    // A blast area over the whole spot of the second area.
    engine::GameObject* blast = d.home.world.CreateObject("Blast");
    blast->transform().SetPosition(d.PointPosition(2));
    auto* sphere = blast->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // Area objects are placed up to 3 m from the point on each axis, so the furthest corner is
    // about 4.2 m away, well inside 8 m.
    sphere->SetRadius(8.0f);
    blast->AddComponent<::Character_Controller::ExplosionAffectedArea>();
    // Taken before the second area starts, so the comparison shows whether that area added a
    // barrel, whatever the city already holds.
    const size_t barrelsBefore = d.home.world.FindObjectsOfType<::ExplosiveBarrelScript>().size();
    d.KillArea();
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 2; }));
    EXPECT_EQ(d.home.world.FindObjectsOfType<::ExplosiveBarrelScript>().size(), barrelsBefore);
    EXPECT_TRUE(d.home.log.Contains("no free spot for \"ExplosiveBarrel\""));
}

TEST(DayEnd, AfterVictoryTheDeathOfThePlayerChangesNothing) {
    DayWorld d(TestDay({Walkers(1)}));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    d.KillArea();
    ASSERT_TRUE(d.StepUntil([&] { return d.day->HasDayEnded(); }));
    ASSERT_TRUE(d.day->dayWon());
    d.KillPlayer();
    ASSERT_TRUE(d.StepUntil([&] { return d.day->character->IsDead(); }));
    // Leaves time for a defeat to show its view if the death still counted.
    d.Step(60);
    EXPECT_FALSE(d.Shown(d.day->failedView));
    EXPECT_TRUE(d.Shown(d.day->victoryView));
}

TEST(DayEnd, AfterDefeatNoAreaStartsAndNoVictoryRuns) {
    DayWorld d(TestDay({Walkers(1), Walkers(1)}));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    d.KillPlayer();
    ASSERT_TRUE(d.StepUntil([&] { return d.day->HasDayEnded(); }));
    EXPECT_FALSE(d.day->dayWon());
    EXPECT_TRUE(d.Shown(d.day->failedView));
    // In a running day clearing this area would start the second one; after the defeat it must
    // not.
    d.KillArea();
    d.Step(120);
    EXPECT_EQ(d.day->currentArea, 1) << "the second area never starts";
    EXPECT_FALSE(d.Shown(d.day->victoryView));
}

TEST(DayEnd, VictoryWinsWhenBothEndsAreFoundInOneFrame) {
    DayWorld d(TestDay({Walkers(1)}));
    ASSERT_TRUE(d.Ready());
    ASSERT_TRUE(d.StepUntil([&] { return d.day->currentArea == 1; }));
    d.day->isLevelReady = false;  // hold the progress check until both are dead
    d.KillArea();
    d.KillPlayer();
    // Both deaths must be complete before the check resumes. Otherwise one end would be found a
    // frame before the other and the tie would not be tested.
    ASSERT_TRUE(d.StepUntil([&] { return d.day->character->IsDead() && d.Zombies()[0]->IsDead(); }));
    d.day->isLevelReady = true;
    d.Step(60);
    EXPECT_TRUE(d.day->dayWon());
    EXPECT_TRUE(d.Shown(d.day->victoryView));
    EXPECT_FALSE(d.Shown(d.day->failedView));
}

}  // namespace
}  // namespace Quellmarch::testing
