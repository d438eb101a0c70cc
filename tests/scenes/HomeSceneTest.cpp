/*
 * Opens the home scene through its fixture and checks which view is active, first as it stands
 * after opening and then after button clicks. Both tests reach the views through the
 * SceneController from scenes() and find the buttons by object name. In the second test the order
 * of steps matters, because each click starts from the screen the step before it left.
 */
#include "scenes/HomeScene.h"

#include <gtest/gtest.h>

#include "HomeSceneSupport.h"
#include "combat/definitions/ChampionScriptable.h"
#include "data/AdsService.h"
#include "data/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "level/SceneController.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "support/MemoryAdsSdk.h"
#include "services/ServiceHub.h"
#include "ui/EquipmentUI.h"
#include "ui/HomeTutorial.h"
#include "ui/ScrollerController.h"

namespace Quellmarch::testing {
namespace {

TEST_F(HomeSceneFixture, OpensOnTheHomeViewWithItsControlsHandedToTheProgressHolder) {
    Controllers::SceneController* s = scenes();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->homeView.Get()->activeSelf());
    EXPECT_FALSE(s->levelView.Get()->activeSelf());
    EXPECT_FALSE(s->equipmentView.Get()->activeSelf());
    // rfind with a start position of 0 can match only at the front, so this checks the prefix and
    // leaves the number open.
    EXPECT_EQ(s->version.Get()->text.rfind("Version: ", 0), 0u);
    EXPECT_NE(s->homeTutorial.Get(), nullptr);
    EXPECT_EQ(home.dc->homeButton.Get(), Named("DaysButton"));
    EXPECT_EQ(home.dc->equipmentButton.Get(), Named("EquipmentButton"));
    EXPECT_TRUE(Named("DaysButton")->activeSelf()) << "the progress is in, so the buttons show";
    EXPECT_FALSE(Named("LoginButton")->activeSelf());
    EXPECT_GE(ads->bannerLoads, 1) << "the tutorial asks for the banner";
}

TEST_F(HomeSceneFixture, ButtonsSwitchScreensAndBackLeadsHome) {
    Controllers::SceneController* s = scenes();
    const bool daysHint = s->homeTutorial.Get()->openDaysView.Get()->activeSelf();
    ASSERT_EQ(daysHint, home.dc->playerData.gameLevel == 1);
    Named("DaysButton")->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(s->levelView.Get()->activeSelf());
    // Frames run between the click and the count so that the newly shown view can start its
    // scroller.
    home.Step(40);
    auto* days = home.world.FindObjectOfType<ScrollerController>();
    ASSERT_NE(days, nullptr);
    EXPECT_GT(days->myScroller.Get()->NumberOfCells(), 0) << "filled at its first start";
    s->levelView.Get()->transform().Find("BackButton")->gameObject()->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(s->homeView.Get()->activeSelf());
    EXPECT_FALSE(s->levelView.Get()->activeSelf());

    home.dc->playerData.gameLevel = 2;  // the days hint goes once the first day is won
    s->homeTutorial.Get()->RefreshPointers();
    Named("EquipmentButton")->GetComponent<engine::Button>()->Click();
    // The equipment view may open only while the days hint is off. Together with the next
    // assertion this proves that the hint has gone.
    EXPECT_EQ(s->equipmentView.Get()->activeSelf(), !s->homeTutorial.Get()->openDaysView.Get()->activeSelf());
    ASSERT_TRUE(s->equipmentView.Get()->activeSelf());
    auto* equipment = home.world.FindObjectOfType<EquipmentUI>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->characterName.Get()->text, "Mara");
}

}  // namespace
}  // namespace Quellmarch::testing
