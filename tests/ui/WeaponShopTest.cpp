/*
 * Checks the equipment shop end to end: small hand-made definitions go into the live
 * DataController, the real screen is built over them, and the tests read back what its cells show
 * and what a press changes. ShopFixture extends the menu fixture with those definitions, a known
 * saved state and helpers for reaching cells. A test sets up progress first, then calls Open(),
 * then picks a tab, because cells exist once the list has filled. Results are read from four
 * places: the cells, the player data, the recorded analytics events and the audio source.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "data/DataController.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "scenes/HomeScene.h"
#include "ui/EquipmentUI.h"
#include "ui/WeaponCellView.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch::testing {
namespace {

// Builds one upgradable value at level 1, where the plain value applies and later levels add
// perLevel. With 10, 2.5 and a maximum of 3, the shop shows 10, then 12.5, then 15 and MAX. The
// step may be negative, for values that improve by shrinking.
UpdateData Track(std::string name, float value, float perLevel, int maxLevel) {
    UpdateData t;
    t.name = std::move(name);
    // Reads t.name, not the parameter, which has already been moved from.
    t.image = "icon/" + t.name;
    t.value = value;
    t.level = 1;
    t.maxLevel = maxLevel;
    t.updatePerLevel = perLevel;
    t.updateLevelCost = 100;
    t.updateLevelCostMultiply = 1.5f;
    return t;
}

// Fills the fields that the weapon, grenade and melee types share, so one helper serves all three.
// The caller adds the value tracks afterwards.
template <class T>
T Item(std::string name, int unlockDay) {
    T item;
    item._name = std::move(name);
    item._image = "pic/" + item._name;
    // The item stays locked while gameLevel is at or below this number: with 5, level 5 is locked
    // and level 6 is open. Zero makes it open from level 1.
    item._visibleAfterLevel = unlockDay;
    return item;
}

// The tests find these tracks by row number: damage is row 0, reload row 1 and bullets row 2.
// Changing what updateData() yields first would shift the expectations.
WeaponData Weapon(std::string name, int primary, int unlockDay) {
    auto w = Item<WeaponData>(std::move(name), unlockDay);
    w.isPrimary = primary;
    w.damage = Track("Damage", 10.0f, 2.5f, 3);
    w.reloadSpeed = Track("Reload", 2.0f, -0.25f, 5);
    w.totalBullets = Track("Bullets", 90.0f, 30.0f, 4);
    w.magazineSize = Track("Magazine", 30.0f, 5.0f, 4);
    return w;
}

// The equipment screen over a small set of definitions: two primary weapons
// (the second opens after day 5), two secondary ones, a grenade opening after
// day 2 and a knife.
class ShopFixture : public MenuFixture {
protected:
    // The base set-up must come first, as it creates the DataController and canvas used here. The
    // definitions and progress are in place before the screen is built.
    void SetUp() override {
        MenuFixture::SetUp();
        auto defs = std::make_shared<EquipmentScriptable>();
        defs->weapons = {Weapon("Rifle", 1, 0), Weapon("Shotgun", 1, 5), Weapon("Pistol", 0, 0),
                         Weapon("Revolver", 0, 0)};
        auto g = Item<GrenadeDate>("Frag", 2);
        g.damage = Track("Damage", 50.0f, 10.0f, 3);
        g.radius = Track("Radius", 3.0f, 0.5f, 3);
        g.count = Track("Count", 3.0f, 1.0f, 3);
        g.effectedTime = Track("Time", 1.0f, 0.5f, 3);
        defs->grenades = {g};
        auto m = Item<MeleeWeaponData>("Knife", 0);
        m.damage = Track("Damage", 20.0f, 5.0f, 3);
        m.range = Track("Range", 1.0f, 0.1f, 3);
        m.speed = Track("Speed", 1.0f, 0.1f, 3);
        m.bleedEffect = Track("Bleed", 0.0f, 1.0f, 3);
        defs->meleeWeapons = {m};
        home.dc->equipmentScriptable = defs;
        // Replaces whatever the home scene loaded, so no earlier upgrade or choice leaks in. Level
        // 3 opens the grenade (after day 2) but leaves the Shotgun (after day 5) locked.
        progress() = PlayerData{};
        progress().gameLevel = 3;
        progress().coins = 1000;
        progress().playerSet = PlayerSetData{};
        screen = Scenes::BuildEquipmentScreen(home.world, canvas->transform(), nullptr);
        shop = screen->gameObject()->GetComponentInChildren<WeaponScrollerController>(true);
        // A fatal failure during set-up makes GoogleTest skip the test body, so the tests can use
        // shop without checking it.
        ASSERT_NE(shop, nullptr);
    }

    void Open() {
        screen->gameObject()->SetActive(true);
        Step(30);  // the list fills 0.3 s after it is shown
    }
    // Gives null when the list has no cell at that index, since dynamic_cast passes null through.
    // Ask again after a tab change or a press, because cells are reused for other items.
    WeaponCellView* Cell(int dataIndex) {
        engine::ScrollCell* c = shop->myScroller.Get()->GetCellViewAtDataIndex(dataIndex);
        return dynamic_cast<WeaponCellView*>(c);
    }
    // Looks at the object's own active flag, not at its parents'. An empty handle counts as not
    // shown.
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    template <class T>
    static bool ShownC(const engine::Handle<T>& c) {
        return c.Get() && c.Get()->gameObject()->activeSelf();
    }
    // Dereferences the lookup directly, so the name must be one of the current definitions.
    const IEquipmentData& Def(const std::string& name) { return *home.dc->equipmentScriptable->FindItem(name); }

    EquipmentUI* screen = nullptr;
    WeaponScrollerController* shop = nullptr;
};

TEST_F(ShopFixture, EachTabListsItsKindInAuthoredOrder) {
    struct Case { int tab; std::vector<std::string> names; };
    Open();
    // Tabs 0 and 7 stand for no kind of item and must give an empty list rather than keep the
    // previous tab's rows.
    for (const auto& c : {Case{1, {"Rifle", "Shotgun"}}, Case{2, {"Pistol", "Revolver"}}, Case{3, {"Frag"}},
                          Case{4, {"Knife"}}, Case{0, {}}, Case{7, {}}}) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab);
        shop->SetTab(c.tab);
        EXPECT_EQ(shop->myScroller.Get()->NumberOfCells(), static_cast<int>(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) {
            WeaponCellView* cell = Cell(static_cast<int>(i));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->nameText.Get()->text, c.names[i]);
            EXPECT_EQ(cell->weaponIcon.Get()->sprite, "pic/" + c.names[i]);
            EXPECT_FALSE(ShownC(cell->secondaryWeaponIcon));
        }
    }
    EXPECT_FLOAT_EQ(shop->GetCellViewSize(*shop->myScroller.Get(), 0), 80.0f);
}

TEST_F(ShopFixture, ItemUnlocksOnceThatManyDaysAreSurvived) {
    struct Case { int gameLevel; bool locked; };
    // Levels 5 and 6 sit on either side of the Shotgun's limit of 5, which pins the comparison as
    // strictly greater.
    for (auto c : {Case{5, true}, Case{1, true}, Case{6, false}}) {
        SCOPED_TRACE(::testing::Message() << "gameLevel " << c.gameLevel);
        progress().gameLevel = c.gameLevel;
        set().primaryWeaponName = "Rifle";
        Open();
        WeaponCellView* shotgun = Cell(1);
        ASSERT_NE(shotgun, nullptr);
        EXPECT_EQ(shotgun->IsLocked(), c.locked);
        EXPECT_EQ(Shown(shotgun->lockView), c.locked);
        EXPECT_EQ(Shown(shotgun->weaponPowerView), !c.locked);
        EXPECT_EQ(shotgun->lockText.Get()->text, "You have to survive 5 days to unlock this weapon!");
        // Cleared after opening, so the count below covers the click alone.
        analytics->events.clear();
        shotgun->weaponButton.Get()->Click();
        EXPECT_EQ(set().primaryWeaponName, c.locked ? "Rifle" : "Shotgun");
        EXPECT_EQ(Sent().size(), c.locked ? 0u : 1u);
        EXPECT_EQ(shop->audioSource.Get()->isPlaying(), !c.locked) << "no sound for a locked item";
        // Hiding the screen lets the next pass open it afresh with its new level. The sound is
        // stopped too, or a later locked case could find it still playing.
        screen->gameObject()->SetActive(false);
        shop->audioSource.Get()->Stop();
    }
}

TEST_F(ShopFixture, RowsShowCurrentAndNextValuesAndPrices) {
    Open();
    WeaponCellView* rifle = Cell(0);
    ASSERT_NE(rifle, nullptr);
    const auto tracks = Def("Rifle").updateData();
    struct Row { int r; const char* label; const char* value; const char* next; };
    // Next value is current plus step: 10 + 2.5 = 12.5, 2 - 0.25 = 1.75 and 90 + 30 = 120. Whole
    // numbers are shown without decimals.
    for (auto c : {Row{0, "Damage", "10", "12.5"}, Row{1, "Reload", "2", "1.75"}, Row{2, "Bullets", "90", "120"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(rifle->valueLabel[c.r].Get()->text, c.label);
        EXPECT_EQ(rifle->valueIcon[c.r].Get()->sprite, std::string("icon/") + c.label);
        EXPECT_EQ(rifle->valueText[c.r].Get()->text, c.value);
        EXPECT_EQ(rifle->nextValueText[c.r].Get()->text, c.next);
        EXPECT_TRUE(rifle->nextValueIcon[c.r].Get()->enabled());
        // The price is compared with what the track itself reports, so this checks the display and
        // not the cost formula.
        EXPECT_EQ(rifle->updateValueCost[c.r].Get()->text,
                  std::to_string(tracks[c.r].GetUpgradeCost(home.world, Def("Rifle"))));
    }
}

TEST_F(ShopFixture, LastUpgradeShowsMaxAndHidesTheButton) {
    const IEquipmentData& rifle = Def("Rifle");
    const UpdateData damage = rifle.updateData()[0];
    damage.RecordUpgrade(rifle, progress());  // level 2 of 3
    // Asked after the upgrade is recorded, so it is the price of going from level 2 to level 3.
    const int price = damage.GetUpgradeCost(home.world, rifle);
    progress().coins = price;  // exactly enough
    Open();
    WeaponCellView* cell = Cell(0);
    EXPECT_EQ(cell->valueText[0].Get()->text, "12.5");
    EXPECT_EQ(cell->nextValueText[0].Get()->text, "15");
    EXPECT_TRUE(cell->updateValueButton[0].Get()->interactable);
    analytics->events.clear();
    cell->updateValueButton[0].Get()->Click();
    EXPECT_EQ(progress().coins, 0);
    EXPECT_EQ(damage.GetLevel(home.world, rifle), 3);
    // Fetched again because the purchase redraws the list.
    cell = Cell(0);
    EXPECT_EQ(cell->valueText[0].Get()->text, "15");
    EXPECT_EQ(cell->nextValueText[0].Get()->text, "MAX");
    EXPECT_FALSE(cell->nextValueIcon[0].Get()->enabled());
    EXPECT_FALSE(ShownC(cell->updateValueButton[0]));
    EXPECT_FALSE(cell->updateValueButton[1].Get()->interactable) << "no coins left for the next row";
    ASSERT_EQ(Sent(), (std::vector<std::string>{"equipmentWeaponUpdated"}));
    EXPECT_EQ(Param(0, "weaponName"), "Rifle");
    EXPECT_EQ(Param(0, "updateName"), "Damage");
    EXPECT_EQ(Param(0, "cost"), std::to_string(price));
    EXPECT_TRUE(shop->audioSource.Get()->isPlaying());
    EXPECT_EQ(shop->audioSource.Get()->clip, cell->updateWeapon);
}

TEST_F(ShopFixture, UpgradeWithoutEnoughCoinsChangesNothing) {
    const IEquipmentData& rifle = Def("Rifle");
    const UpdateData reload = rifle.updateData()[1];
    // One coin short, the counterpart of the exact price in the test above: together they fix the
    // limit at coins >= price.
    progress().coins = reload.GetUpgradeCost(home.world, rifle) - 1;
    Open();
    WeaponCellView* cell = Cell(0);
    EXPECT_FALSE(cell->updateValueButton[1].Get()->interactable);
    // A copy of the whole player data, so a change to coins, upgrades or choices alike would fail
    // the comparison.
    const PlayerData before = progress();
    analytics->events.clear();
    cell->UpdateButtons(1);  // even if the press got through
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(shop->audioSource.Get()->isPlaying());
    cell->UpdateButtons(4);  // no such row: logged, nothing else
    cell->UpdateButtons(-1);
    EXPECT_EQ(progress(), before);
}

TEST_F(ShopFixture, SelectingASecondaryKeepsThePrimaryAndMovesTheMark) {
    set().primaryWeaponName = "Rifle";
    set().secondaryWeaponName = "Pistol";
    Open();
    shop->SetTab(2);
    EXPECT_TRUE(ShownC(Cell(0)->selectedWeaponIcon));
    EXPECT_FALSE(ShownC(Cell(1)->selectedWeaponIcon));
    analytics->events.clear();
    // Earlier steps may have saved already, so the check is for growth over this count, not for a
    // fixed number.
    const int saves = Saves();
    Cell(1)->SelectWeapon();
    home.Settle();  // the saved game answers over a few frames
    EXPECT_EQ(set().secondaryWeaponName, "Revolver");
    EXPECT_EQ(set().primaryWeaponName, "Rifle");
    EXPECT_FALSE(ShownC(Cell(0)->selectedWeaponIcon));
    EXPECT_TRUE(ShownC(Cell(1)->selectedWeaponIcon));
    ASSERT_EQ(Sent(), (std::vector<std::string>{"equipmentWeaponSelected"}));
    EXPECT_EQ(Param(0, "name"), "Revolver");
    EXPECT_GT(Saves(), saves) << "the choice is saved at once";
    EXPECT_EQ(screen->secondaryWeaponName.Get()->text, "Revolver") << "the screen is redrawn";
}

TEST_F(ShopFixture, EveryKindFillsItsOwnSlot) {
    Open();
    // The pointer to member names the slot each tab should write, letting one loop body check
    // different fields.
    struct Case { int tab; std::optional<std::string> PlayerSetData::*slot; const char* name; };
    for (auto c : {Case{1, &PlayerSetData::primaryWeaponName, "Rifle"},
                   Case{3, &PlayerSetData::grenadeName, "Frag"},
                   Case{4, &PlayerSetData::meleeWeaponName, "Knife"}}) {
        SCOPED_TRACE(c.name);
        shop->SetTab(c.tab);
        Cell(0)->SelectWeapon();
        EXPECT_EQ(set().*c.slot, c.name);
        EXPECT_TRUE(ShownC(Cell(0)->selectedWeaponIcon));
    }
    // Tab 2 is left out of the cases on purpose: the secondary slot must still be unset after the
    // other three were filled.
    EXPECT_FALSE(PlayerSetData::Chosen(set().secondaryWeaponName));
}

TEST_F(ShopFixture, FirstCellPointersGuideNewPlayers) {
    struct Case { const char* what; int tab; int gameLevel; bool noPrimary, noGrenade, records; bool upgrade, weapon; };
    // The weapon pointer appears for an unfilled primary or grenade slot, provided the item is
    // open: the grenade needs level 3, as level 2 does not pass its day 2. The upgrade pointer
    // appears on the secondary tab at level 4 while no upgrade has been bought. Melee gets
    // neither, even with other slots unfilled.
    const Case cases[] = {
        {"primary unset", 1, 3, true, true, false, false, true},
        {"primary set", 1, 3, false, true, false, false, false},
        {"secondary, day 4, no upgrades", 2, 4, false, false, false, true, false},
        {"secondary, day 3", 2, 3, false, false, false, false, false},
        {"secondary, upgrades bought", 2, 4, false, false, true, false, false},
        {"grenade unset and open", 3, 3, false, true, false, false, true},
        {"grenade unset, not open yet", 3, 2, false, true, false, false, false},
        {"melee", 4, 9, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress().gameLevel = c.gameLevel;
        set().primaryWeaponName = c.noPrimary ? "" : "Rifle";
        set().grenadeName = c.noGrenade ? "" : "Frag";
        // Drops upgrades recorded by an earlier case, which would otherwise keep the upgrade
        // pointer hidden in later ones.
        progress().equipmentSetData.reset();
        if (c.records) Def("Pistol").updateData()[0].RecordUpgrade(Def("Pistol"), progress());
        Open();
        shop->SetTab(c.tab);
        EXPECT_EQ(Shown(Cell(0)->tutorialView), c.upgrade);
        EXPECT_EQ(Shown(Cell(0)->tutorialWeaponView), c.weapon);
        // The grenade and melee tabs hold a single item, so there is no second cell to check
        // there.
        if (WeaponCellView* second = Cell(1)) {
            EXPECT_FALSE(Shown(second->tutorialView));
            EXPECT_FALSE(Shown(second->tutorialWeaponView));
        }
        screen->gameObject()->SetActive(false);
    }
}

TEST_F(ShopFixture, FirstUpgradeRemovesTheUpgradePointer) {
    progress().gameLevel = 4;
    Open();
    shop->SetTab(2);
    ASSERT_TRUE(Shown(Cell(0)->tutorialView));
    // The starting 1000 coins pay for this, so the purchase goes through and both pointers, in the
    // cell and on the screen, must go.
    Cell(0)->UpdateButtons(0);
    EXPECT_FALSE(Shown(Cell(0)->tutorialView));
    EXPECT_FALSE(Shown(screen->tutorialUpdateView));
}

TEST_F(ShopFixture, ReloadKeepsTheScrollPosition) {
    // Enough primary weapons to scroll.
    auto defs = std::make_shared<EquipmentScriptable>(*home.dc->equipmentScriptable);
    // With Rifle and Shotgun this makes 14 rows of height 80, about 1120 in all, leaving room to
    // scroll to 200.
    for (int i = 0; i < 12; ++i) defs->weapons.push_back(Weapon("Extra" + std::to_string(i), 1, 0));
    home.dc->equipmentScriptable = defs;
    Open();
    engine::ScrollList& list = *shop->myScroller.Get();
    // Guards the test itself: if 200 were out of reach, the final comparison would say nothing
    // about reloading.
    ASSERT_GT(list.ScrollSize(), 200.0f);
    list.SetScrollPosition(200.0f);
    shop->RefreshList();
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 200.0f);
}

TEST_F(ShopFixture, RecycledCellShowsOnlyItsNewItem) {
    // Level 1 keeps the Shotgun locked and Rifle is the chosen weapon, so the first tab's cells
    // carry both a lock and a selection mark that must not survive reuse.
    progress().gameLevel = 1;
    set().primaryWeaponName = "Rifle";
    Open();
    shop->SetTab(1);
    WeaponCellView* shotgun = Cell(1);
    ASSERT_TRUE(Shown(shotgun->lockView));
    progress().gameLevel = 9;
    shop->SetTab(4);  // the cells come back for other items
    WeaponCellView* knife = Cell(0);
    EXPECT_EQ(knife->nameText.Get()->text, "Knife");
    EXPECT_FALSE(Shown(knife->lockView));
    EXPECT_TRUE(Shown(knife->weaponPowerView));
    EXPECT_FALSE(ShownC(knife->selectedWeaponIcon));
    // Row 3 is the last row, filled here from the knife's fourth track.
    EXPECT_EQ(knife->valueLabel[3].Get()->text, "Bleed");
}

}  // namespace
}  // namespace Quellmarch::testing
