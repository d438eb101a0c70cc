// The home scene played as a new player plays it with the mouse in a window:
// every step is a press and release at a screen position, nothing is called
// on the screens directly.

#include <set>

#include "HomeSceneSupport.h"
#include "data/HomePointers.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "ui/EquipmentUI.h"
#include "ui/LevelCellView.h"
#include "ui/ScrollerController.h"
#include "ui/WeaponCellView.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch::testing {
namespace {

class HomeByPointer : public HomeSceneFixture {
protected:
    bool ThroughTheLoadingScreen() const override { return true; }

    engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        engine::Transform* t = root->transform().Find(name);
        return t ? t->gameObject() : nullptr;
    }
    engine::GameObject* HomeView() { return scenes()->homeView.Get(); }
    engine::GameObject* DayList() { return scenes()->levelView.Get(); }
    engine::GameObject* Equipment() { return scenes()->equipmentView.Get(); }
    EquipmentUI* Screen() { return home.world.FindObjectOfType<EquipmentUI>(true); }
    WeaponCellView* ShopCell(int index) {
        auto* list = Screen()->gameObject()->GetComponentInChildren<WeaponScrollerController>(true);
        return dynamic_cast<WeaponCellView*>(list->myScroller.Get()->GetCellViewAtDataIndex(index));
    }
    int Upgrades() const {
        int n = 0;
        if (home.dc->playerData.equipmentSetData)
            for (const auto& e : *home.dc->playerData.equipmentSetData) n += static_cast<int>(e.updateData.size());
        return n;
    }
    static bool Visible(engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

// A new player: the pointer on DAYS closes the equipment screen; the day list
// points at the first day, and pressing it starts it.
class NewPlayerByPointer : public HomeByPointer {};

TEST_F(NewPlayerByPointer, FollowsTheDaysPointerToTheFirstDayAndStartsIt) {
    ASSERT_NE(scenes(), nullptr);
    ASSERT_TRUE(Visible(HomeView()));
    engine::GameObject* daysHint = scenes()->homeTutorial.Get()->openDaysView.Get();
    EXPECT_TRUE(Visible(daysHint));
    EXPECT_FALSE(Visible(scenes()->homeTutorial.Get()->openEquipmentsView.Get()));

    PressOn(Find(HomeView(), "EquipmentButton"));
    EXPECT_TRUE(Visible(HomeView())) << "the pointer on DAYS keeps the equipment screen closed";
    PressOn(Find(HomeView(), "DaysButton"));
    ASSERT_TRUE(Visible(DayList()));
    home.Step(60);  // the list scrolls to the current day

    LevelCellView* first = nullptr;
    for (LevelCellView* cell : Shown<LevelCellView>(DayList()))
        if (Visible(cell->tutorialView.Get())) first = cell;
    ASSERT_NE(first, nullptr) << "a pointer on the first day";
    EXPECT_EQ(first->nameText.Get()->text, home.dc->levels[0]->name);
    // A locked day does nothing; the first one starts.
    for (LevelCellView* cell : Shown<LevelCellView>(DayList()))
        if (cell != first && Visible(cell->upperBackgroundImage.Get()->gameObject()) &&
            FullyVisible(cell->upperBackgroundImage.Get()->gameObject())) {
            PressOn(cell->upperBackgroundImage.Get()->gameObject());
            break;
        }
    home.Step(5);
    EXPECT_EQ(home.world.activeSceneIndex(), 1) << "a locked day does not start";
    PressOn(first->backgroundImage.Get()->gameObject());
    for (int i = 0; i < 120 && home.world.activeSceneIndex() != 2; ++i) home.Step();
    EXPECT_EQ(home.world.activeSceneIndex(), 2);
    EXPECT_EQ(home.dc->selectedLevel, 0);
    EXPECT_NE(home.world.Find("DayStandIn"), nullptr);
}

// Day 4 with no grenade chosen and nothing upgraded: the pointer on
// EQUIPMENT leads to the grenade and a first upgrade, paid for by the coin
// gift; then DAYS opens and a day starts.
class ReturningPlayerByPointer : public HomeByPointer {
protected:
    std::string StoredProgress() const override {
        return R"({"gameLevel":4,"playerLevel":2,"levelProgress":10,"coins":20,"playerSet":{)"
               R"("primaryWeaponName":"Assault Rifle","secondaryWeaponName":"Pistol","meleeWeaponName":"Knife",)"
               R"("grenadeName":null},"equipmentSetData":null})";
    }
};

TEST_F(ReturningPlayerByPointer, FollowsTheEquipmentPointerThenPlays) {
    ASSERT_NE(scenes(), nullptr);
    HomePointers* tutorial = scenes()->homeTutorial.Get();
    EXPECT_FALSE(Visible(tutorial->openDaysView.Get()));
    EXPECT_TRUE(Visible(tutorial->openEquipmentsView.Get()));
    PressOn(Find(HomeView(), "DaysButton"));
    EXPECT_TRUE(Visible(HomeView())) << "the pointer on EQUIPMENT keeps the day list closed";

    PressOn(Find(HomeView(), "EquipmentButton"));
    ASSERT_TRUE(Visible(Equipment()));
    home.Step(30);  // the shop fills
    EquipmentUI* screen = Screen();
    EXPECT_TRUE(Visible(screen->tutorialGrenadeView.Get()));
    EXPECT_TRUE(Visible(screen->tutorialUpdateView.Get()));

    // The grenade the pointer shows.
    PressOn(screen->tab3.Get()->gameObject());
    home.Step(2);
    WeaponCellView* grenade = ShopCell(0);
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(Visible(grenade->tutorialWeaponView.Get()));
    const std::string chosen = grenade->equipment()->name();
    PressOn(grenade->weaponButton.Get()->gameObject());
    EXPECT_EQ(home.dc->playerData.playerSet->grenadeName, chosen);
    EXPECT_FALSE(Visible(screen->tutorialGrenadeView.Get()));

    // Too poor for an upgrade: the coin gift, through a simulated advert.
    PressOn(screen->tab2.Get()->gameObject());
    home.Step(2);
    WeaponCellView* pistol = ShopCell(0);
    ASSERT_NE(pistol, nullptr);
    const int price = std::stoi(pistol->updateValueCost[0].Get()->text);
    ASSERT_GT(price, home.dc->playerData.coins);
    EXPECT_FALSE(pistol->updateValueButton[0].Get()->interactable);
    PressOn(screen->adsGetMoreCoinsButton.Get()->gameObject());
    ASSERT_TRUE(Visible(screen->adsView.Get()));
    PressOn(Find(Equipment(), "BackButton"));  // behind the offer: nothing
    EXPECT_TRUE(Visible(Equipment()));
    PressOn(screen->adsGetCoinsButtonView.Get());
    home.Step();  // the connection check answers
    ASSERT_EQ(ads->rewardedShows, 1);
    ads->infoEvents.rewardedRewarded("DefaultRewardedVideo", {});
    home.Step();
    const int coins = home.dc->playerData.coins;
    EXPECT_EQ(coins, 20 + EquipmentUI::RewardedCoinsFor(4));
    EXPECT_FALSE(Visible(screen->adsView.Get()));
    pistol = ShopCell(0);
    ASSERT_TRUE(pistol->updateValueButton[0].Get()->interactable) << "the gift pays at once";

    // Presses all over the cell, away from the upgrade buttons, buy nothing.
    const engine::Rect cellRect = pistol->GetComponent<engine::RectTransform>()->screenRect();
    std::vector<engine::Rect> buttons;
    for (const auto& b : pistol->updateValueButton)
        buttons.push_back(b.Get()->GetComponent<engine::RectTransform>()->screenRect());
    int presses = 0;
    for (float fx = 0.02f; fx < 1.0f; fx += 0.04f)
        for (float fy : {0.15f, 0.5f, 0.85f}) {
            const engine::Vec2 at(cellRect.xMin() + cellRect.width * fx, cellRect.yMin() + cellRect.height * fy);
            bool onUpgrade = false;
            for (const engine::Rect& r : buttons) onUpgrade = onUpgrade || r.Contains(at);
            if (onUpgrade) continue;
            PressAt(at);
            presses++;
            ASSERT_EQ(home.dc->playerData.coins, coins) << "a press at " << at.x << ", " << at.y << " bought something";
            ASSERT_EQ(Upgrades(), 0);
        }
    EXPECT_GT(presses, 40);
    // The upgrade button buys exactly one level.
    pistol = ShopCell(0);
    PressOn(pistol->updateValueButton[0].Get()->gameObject());
    EXPECT_EQ(home.dc->playerData.coins, coins - price);
    EXPECT_EQ(Upgrades(), 1);
    EXPECT_FALSE(Visible(screen->tutorialUpdateView.Get()));

    // Home again: nothing is due, so DAYS opens; a day starts.
    PressOn(Find(Equipment(), "BackButton"));
    ASSERT_TRUE(Visible(HomeView()));
    EXPECT_FALSE(Visible(tutorial->openEquipmentsView.Get()));
    PressOn(Find(HomeView(), "DaysButton"));
    ASSERT_TRUE(Visible(DayList())) << "DAYS works once the pointer has been followed";
    home.Step(60);
    LevelCellView* current = nullptr;
    for (LevelCellView* cell : Shown<LevelCellView>(DayList()))
        if (Visible(cell->backgroundImage.Get()->gameObject()) && cell->nameText.Get()->text == home.dc->levels[3]->name)
            current = cell;
    ASSERT_NE(current, nullptr) << "day 4 is in view";
    PressOn(current->backgroundImage.Get()->gameObject());
    for (int i = 0; i < 120 && home.world.activeSceneIndex() != 2; ++i) home.Step();
    EXPECT_EQ(home.world.activeSceneIndex(), 2);
    EXPECT_EQ(home.dc->selectedLevel, 3);
    // What was bought and chosen is stored.
    EXPECT_NE(home.store->Bytes("Data").find(R"("grenadeName":"Fire Grenade")"), std::string::npos);
    EXPECT_NE(home.store->Bytes("Data").find(R"("name":"Pistol")"), std::string::npos);
}

}  // namespace
}  // namespace Quellmarch::testing

namespace Quellmarch::testing {
namespace {

// A saved game that cannot be read: login retries it, and once the same bytes
// come back the home view offers a new game, which only a press takes.
class UnreadableProgressByPointer : public HomeByPointer {
protected:
    std::string StoredProgress() const override { return R"({"gameLevel":9,"coins":)"; }
};

TEST_F(UnreadableProgressByPointer, OffersANewGameOnceARetryReadsTheSameBytes) {
    ASSERT_NE(scenes(), nullptr);
    engine::GameObject* login = Find(HomeView(), "LoginButton");
    engine::GameObject* afresh = Find(HomeView(), "StartAfreshView");
    ASSERT_NE(afresh, nullptr);
    EXPECT_TRUE(Visible(login));
    EXPECT_FALSE(Visible(afresh));
    EXPECT_FALSE(Visible(Find(HomeView(), "DaysButton")));
    PressOn(login);
    home.Settle();
    ASSERT_TRUE(Visible(afresh));
    EXPECT_TRUE(Visible(login)) << "retrying stays possible";
    EXPECT_EQ(home.store->Bytes("Data"), StoredProgress()) << "nothing replaced before the choice";
    PressOn(Find(afresh, "StartAfreshButton"));
    home.Settle();
    EXPECT_FALSE(Visible(afresh));
    EXPECT_FALSE(Visible(login));
    EXPECT_TRUE(Visible(Find(HomeView(), "DaysButton")));
    EXPECT_EQ(home.dc->playerData.gameLevel, 1);
    EXPECT_NE(home.store->Bytes("Data"), StoredProgress());
    ASSERT_EQ(home.store->putAside.size(), 1u);
    EXPECT_EQ(home.store->putAside[0], StoredProgress());
}

}  // namespace
}  // namespace Quellmarch::testing
