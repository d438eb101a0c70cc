/*
 * Checks when the home screen points the player to the list of days or to the equipment. The
 * equipment rule is a static function and is tested with a table; the remaining tests run the
 * component in a world. There the pointers are worked out when the component starts, when the
 * scene controller returns to the home view and when the progress has loaded. The two views must
 * not be on together, and on day 1 the list of days goes first.
 */
#include "ui/HomeTutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "../data/DataTestSupport.h"
#include "UiTestSupport.h"
#include "data/DataController.h"
#include "engine/core/Platform.h"
#include "level/SceneController.h"

namespace Quellmarch::testing {
namespace {

// An item is open once the day exceeds unlockDay: with 1 it is closed on day 1 and open on day 2.
template <class T>
T Item(std::string name, int unlockDay) {
    T item;
    item._name = std::move(name);
    item._visibleAfterLevel = unlockDay;
    return item;
}

// Definitions with a primary weapon open after day primaryDay and a grenade after grenadeDay.
std::shared_ptr<EquipmentScriptable> Defs(int primaryDay, int grenadeDay) {
    // The secondary weapon comes first and is open from the start, so a rule that looked at the
    // first weapon or at any open one would be caught. The second grenade opens three days later,
    // which allows for days with one grenade open and one closed.
    auto defs = std::make_shared<EquipmentScriptable>();
    auto primary = Item<WeaponData>("Rifle", primaryDay);
    primary.isPrimary = 1;
    auto secondary = Item<WeaponData>("Pistol", 0);  // secondary weapons never call for the pointer
    defs->weapons = {secondary, primary};
    defs->grenades = {Item<GrenadeDate>("Frag", grenadeDay), Item<GrenadeDate>("Smoke", grenadeDay + 3)};
    return defs;
}

// Three separate reasons make equipment due: an open primary weapon with none chosen, an open
// grenade with none chosen, and day 4 reached without upgrade records. The cases with both items
// chosen on days 3 and 4 mark the border of the last one.
TEST(HomeTutorialRules, EquipmentIsDueForAFirstUpgradeOrAnOpenUnchosenItem) {
    struct Case {
        const char* what;
        int gameLevel, primaryDay, grenadeDay;
        const char *primary, *grenade;
        bool records, due;
    };
    const Case cases[] = {
        {"fresh player, nothing open", 1, 1, 1, "", "", false, false},
        {"primary open, none chosen", 2, 1, 5, "", "", false, true},
        {"primary chosen", 2, 1, 5, "Rifle", "", false, false},
        {"grenade open, none chosen", 3, 5, 2, "", "", false, true},
        {"both chosen, day 3", 3, 1, 1, "Rifle", "Frag", false, false},
        {"day 4, no upgrades, all chosen", 4, 1, 1, "Rifle", "Frag", false, true},
        {"day 4, upgraded, all chosen", 4, 1, 1, "Rifle", "Frag", true, false},
        {"day 9, upgraded, grenade open", 9, 1, 8, "Rifle", "", true, true},
    };
    for (const Case& c : cases) {
        PlayerData data;
        data.gameLevel = c.gameLevel;
        data.playerSet = PlayerSetData{c.primary, "", "", c.grenade};
        if (c.records) data.equipmentSetData.emplace(1);
        // The temporary shared_ptr lives until the end of the full expression, so the raw pointer
        // stays valid during the call.
        EXPECT_EQ(HomeTutorial::EquipmentDue(data, Defs(c.primaryDay, c.grenadeDay).get()), c.due) << c.what;
    }
    // Here playerSet holds no value, unlike a set with blank names. Records exist and the grenades
    // are still closed on day 5, so the open primary weapon is the one reason left.
    PlayerData none;
    none.gameLevel = 5;
    none.equipmentSetData.emplace(1);
    EXPECT_TRUE(HomeTutorial::EquipmentDue(none, Defs(1, 9).get())) << "no equipment set at all";
}

class TutorialFixture : public MenuFixture {
protected:
    // The component starts with the next step, so binding the views after AddComponent is early
    // enough. Callers have to step the world before they read the views.
    HomeTutorial* MakeTutorial() {
        engine::GameObject* o = home.world.CreateObject("HomeTutorial");
        days = home.world.CreateObject("OpenDaysView");
        equipment = home.world.CreateObject("OpenEquipmentsView");
        auto* t = o->AddComponent<HomeTutorial>();
        t->openDaysView = days;
        t->openEquipmentsView = equipment;
        return t;
    }
    engine::GameObject* days = nullptr;
    engine::GameObject* equipment = nullptr;
};

TEST_F(TutorialFixture, StartSetsSpeedQualityBannerAndPointers) {
    home.dc->equipmentScriptable = Defs(1, 1);
    progress().gameLevel = 1;
    progress().playerSet = PlayerSetData{};
    // Speed and quality begin away from the expected 1 and 2, and banner loads are counted from a
    // baseline, so the checks show what starting the component did.
    home.world.time.timeScale = 0.0f;
    home.world.quality.SetQualityLevel(0);
    const int banners = ads->bannerLoads;
    MakeTutorial();
    Step();
    EXPECT_FLOAT_EQ(home.world.time.timeScale, 1.0f);
    EXPECT_EQ(home.world.quality.GetQualityLevel(), 2);
    EXPECT_EQ(ads->bannerLoads, banners + 1);
    EXPECT_TRUE(days->activeSelf());
    EXPECT_FALSE(equipment->activeSelf()) << "nothing opens before day 1 is won";
}

// The scene never switches the tutorial's object; coming back to the home view is what refreshes it.
TEST_F(TutorialFixture, PointersFollowTheProgressEachTimeTheHomeViewIsShown) {
    home.dc->equipmentScriptable = Defs(0, 1);  // a primary weapon is open from day 1
    MakeTutorial();
    engine::GameObject* scenesObject = home.world.CreateObject("SceneController");
    auto* scenes = scenesObject->AddComponent<Controllers::SceneController>();
    // Lets the components start. From here on BackToHome() refreshes the pointers, and it does so
    // at once, without another frame.
    Step();
    struct Case {
        const char* what;
        int gameLevel;
        PlayerSetData set;
        bool upgraded;
        bool days, equipment;
    };
    // In the first case the equipment pointer is due as well, since the primary weapon is open and
    // unchosen, and the list of days wins. From day 2 the equipment rule decides alone.
    const Case cases[] = {
        {"day 1, nothing chosen: the first day comes first", 1, {}, false, true, false},
        {"day 2, no primary weapon", 2, {"", "", "", "Frag"}, false, false, true},
        {"day 2, all chosen", 2, {"Rifle", "", "", "Frag"}, false, false, false},
        {"day 4, nothing upgraded", 4, {"Rifle", "", "", "Frag"}, false, false, true},
        {"day 4, upgraded", 4, {"Rifle", "", "", "Frag"}, true, false, false},
    };
    for (const Case& c : cases) {
        progress().gameLevel = c.gameLevel;
        progress().playerSet = c.set;
        progress().equipmentSetData.reset();
        if (c.upgraded) progress().equipmentSetData.emplace(1);
        scenes->BackToHome();
        EXPECT_EQ(days->activeSelf(), c.days) << c.what;
        EXPECT_EQ(equipment->activeSelf(), c.equipment) << c.what;
        EXPECT_FALSE(days->activeSelf() && equipment->activeSelf()) << c.what << ": both buttons would be closed";
    }
}

// The progress holder refreshes a tutorial that was there before its load ended.
class TutorialBeforeLoad : public ::testing::Test {
protected:
    ScratchRun run;
};

// The views begin opposite to what day 1 calls for, so a refresh shows as a change. After a failed
// sign-in there is no player data and they stay as they were.
TEST_F(TutorialBeforeLoad, PointersAreLeftAloneUntilTheProgressIsIn) {
    for (bool signInFails : {true, false}) {
        SCOPED_TRACE(signInFails ? "sign-in fails" : "progress loads");
        services::LocalGamesService::Options options;
        if (signInFails) options.silentSignIn = services::SignInOutcome::Fail;
        HomeFixture home(options);
        engine::GameObject* o = home.world.CreateObject("HomeTutorial");
        engine::GameObject* days = home.world.CreateObject("OpenDaysView");
        engine::GameObject* equipment = home.world.CreateObject("OpenEquipmentsView");
        days->SetActive(false);
        equipment->SetActive(true);  // as authored, before anything is known
        // Added before Install() and Settle(), so the tutorial exists while there is no progress
        // to read.
        auto* t = o->AddComponent<HomeTutorial>();
        t->openDaysView = days;
        t->openEquipmentsView = equipment;
        home.Install();
        home.Settle();
        ASSERT_EQ(home.dc->HasPlayerData(), !signInFails);
        if (signInFails) {
            EXPECT_FALSE(days->activeSelf());
            EXPECT_TRUE(equipment->activeSelf());
        } else {
            // A new player starts on day 1 from the authored record.
            EXPECT_EQ(days->activeSelf(), home.dc->playerData.gameLevel == 1);
            EXPECT_EQ(equipment->activeSelf(),
                      HomeTutorial::EquipmentDue(home.dc->playerData, home.dc->equipmentScriptable.get()));
            // Pins the result to day 1; the comparison with gameLevel would also hold on a later
            // day with the view off.
            EXPECT_TRUE(days->activeSelf());
        }
    }
}

}  // namespace
}  // namespace Quellmarch::testing
