/*
 * Checks the day list in two stages: first the static arithmetic that maps days to cells, then the
 * real list built in a menu world. The fixture fills the data controller with a few weapons,
 * zombies and numbered days, and builds the list hidden. A test sets the player's progress, calls
 * Open to activate the view and let the scroll finish, then reads the cell views or clicks their
 * buttons. Progress counts days from 1 while list indices and the selected level count from 0, so
 * many expectations differ by one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "combat/definitions/ZombieScriptable.h"
#include "data/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "level/LevelScriptable.h"
#include "level/LoadingController.h"
#include "level/SceneController.h"
#include "scenes/HomeScene.h"
#include "ui/LevelCellView.h"
#include "ui/ScrollerController.h"

namespace Quellmarch::testing {
namespace {

// Cells alternate between one day and two, so two cells cover three days: cell 2k starts at day
// index 3k and cell 2k+1 at 3k+1. Thirty days are ten such groups, hence 20 cells; the 31st adds a
// single cell.
TEST(DayListLayout, CellsHoldOneDayThenTwo) {
    struct Count { int days, cells; };
    // 32 days need a 22nd cell for the last day, which sits on an upper slot.
    for (auto c : {Count{30, 20}, Count{31, 21}, Count{32, 22}, Count{1, 1}, Count{2, 2}, Count{3, 2}, Count{5, 4},
                   Count{0, 0}})
        EXPECT_EQ(ScrollerController::CellCount(c.days), c.cells) << c.days << " days";
    struct First { int cell, day; };
    for (auto c : {First{0, 0}, First{1, 1}, First{2, 3}, First{3, 4}, First{4, 6}, First{5, 7}, First{21, 31}})
        EXPECT_EQ(ScrollerController::FirstDayOfCell(c.cell), c.day) << "cell " << c.cell;
    // gameLevel counts from 1, so one is taken off first: gameLevel 6 is index 5, the second day
    // of the cell starting at index 4, which is cell 3.
    struct Target { int gameLevel, cell; };
    for (auto c : {Target{1, 0}, Target{2, 1}, Target{3, 1}, Target{4, 2}, Target{5, 3}, Target{6, 3}, Target{7, 4},
                   Target{31, 20}})
        EXPECT_EQ(ScrollerController::CellOfDay(c.gameLevel - 1), c.cell) << "gameLevel " << c.gameLevel;
    // Every day lies in the cell the list scrolls to for it.
    for (int index = 0; index < 60; ++index) {
        const int cell = ScrollerController::CellOfDay(index);
        const int first = ScrollerController::FirstDayOfCell(cell);
        // Even cells hold one day and odd cells two, so index 5 in cell 3 must lie in the range 4
        // to 5.
        const int held = cell % 2 == 0 ? 1 : 2;
        EXPECT_TRUE(index >= first && index < first + held) << "day index " << index;
    }
}

// A day list over known data: the rifle arrives with day 2, the shotgun and the Runner with day 3,
// the axe and the Walker with day 1. Tests that need other progress or another day count change it
// before Open.
class DayListFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        auto defs = std::make_shared<EquipmentScriptable>();
        WeaponData rifle;
        rifle._name = "Rifle";
        rifle._image = "pic/Rifle";
        rifle._visibleAfterLevel = 2;
        // Copied from the rifle, so only the fields that differ are set again.
        WeaponData shotgun = rifle;
        shotgun._name = "Shotgun";
        shotgun._image = "pic/Shotgun";
        shotgun._visibleAfterLevel = 3;
        defs->weapons = {rifle, shotgun};
        MeleeWeaponData axe;
        axe._name = "Axe";
        axe._image = "pic/Axe";
        axe._visibleAfterLevel = 1;
        defs->meleeWeapons = {axe};
        home.dc->equipmentScriptable = defs;
        auto zombie = [](std::string name, int day) {
            auto z = std::make_shared<Character_Controller::ZombieScriptable>();
            z->name = std::move(name);
            z->icon = "zombie/" + z->name;
            z->visibleInLevel = day;
            return std::shared_ptr<const Character_Controller::ZombieScriptable>(z);
        };
        home.dc->zombies = {zombie("Walker", 1), zombie("Runner", 3)};
        SetDays(30);
        progress().gameLevel = 1;

        home.world.RegisterScene(2, "Day", [](engine::World& w) { w.CreateObject("DayRoot"); });
        loading = home.world.CreateObject("Loading")->AddComponent<Controllers::LoadingController>();
        scenes = home.world.CreateObject("SceneController")->AddComponent<Controllers::SceneController>();
        days = Scenes::BuildDayList(home.world, canvas->transform());
        // The list's parent is what gets switched on and off; hiding it here lets a test set its
        // progress before the first opening.
        view = days->gameObject()->parent();
        view->SetActive(false);
        Step();
    }
    void SetDays(int count) {
        // Replaces the earlier days rather than adding to them, so SetDays(5) after the set-up's
        // 30 leaves five.
        home.dc->levels.clear();
        for (int i = 0; i < count; ++i) {
            auto day = std::make_shared<LevelScriptable>();
            day->name = "Day " + std::to_string(i + 1);
            home.dc->levels.push_back(day);
        }
    }
    void Open() {
        view->SetActive(true);
        Step(45);  // past the half-second scroll
    }
    engine::ScrollList& List() { return *days->myScroller.Get(); }
    // Null when the list hands back no view for that index or one of another type, so scroll the
    // wanted cell into view before asking.
    LevelCellView* Cell(int c) { return dynamic_cast<LevelCellView*>(List().GetCellViewAtDataIndex(c)); }
    template <class T>
    static bool Shown(const engine::Handle<T>& c) {
        // An unset handle counts as not shown. activeSelf is the object's own flag, so a hidden
        // parent does not matter here.
        return c.Get() && c.Get()->gameObject()->activeSelf();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    // The button sits on the same object as the background image, so each day slot is clicked
    // through its own background.
    static engine::Button* ButtonOf(const engine::Handle<engine::Image>& image) {
        return image.Get()->GetComponent<engine::Button>();
    }

    Controllers::LoadingController* loading = nullptr;
    Controllers::SceneController* scenes = nullptr;
    ScrollerController* days = nullptr;
    engine::GameObject* view = nullptr;
};

TEST_F(DayListFixture, FirstOpeningFillsTheListAndScrollsToTheCurrentDay) {
    struct Case { int gameLevel, cell; };
    // The levels go up, down and up again, so the list must scroll back as well as forward between
    // openings.
    for (auto c : {Case{1, 0}, Case{5, 3}, Case{4, 2}, Case{9, 5}}) {
        SCOPED_TRACE(::testing::Message() << "gameLevel " << c.gameLevel);
        progress().gameLevel = c.gameLevel;
        Open();
        EXPECT_EQ(List().NumberOfCells(), 20);
        // A cell near the end cannot reach the top of the view, so the expected offset is capped
        // at the furthest scroll position.
        EXPECT_FLOAT_EQ(List().ScrollPosition(), std::min(List().GetCellOffset(c.cell), List().ScrollSize()));
        // Hidden again so that the next Open is a fresh activation and picks up the new gameLevel.
        view->SetActive(false);
    }
}

TEST_F(DayListFixture, CellsShowOneDayOrAPairWithTheirState) {
    // With gameLevel 3, days 1 and 2 are completed, day 3 is current and day 4, in cell 2, is
    // locked; the background sprites 1, 2 and 0 stand for these states.
    progress().gameLevel = 3;
    Open();
    List().SetScrollPosition(0.0f);  // back to the first day
    LevelCellView* single = Cell(0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->nameText.Get()->text, "Day 1");
    EXPECT_TRUE(Shown(single->nameText));
    EXPECT_TRUE(Shown(single->backgroundImage));
    EXPECT_FALSE(Shown(single->upperBackgroundImage));
    EXPECT_FALSE(Shown(single->lowerNameText));
    EXPECT_EQ(single->backgroundImage.Get()->sprite, single->backgroundStatus[1]) << "completed";

    LevelCellView* pair = Cell(1);
    EXPECT_EQ(pair->upperNameText.Get()->text, "Day 2");
    EXPECT_EQ(pair->lowerNameText.Get()->text, "Day 3");
    EXPECT_FALSE(Shown(pair->backgroundImage));
    EXPECT_TRUE(Shown(pair->upperBackgroundImage));
    EXPECT_TRUE(Shown(pair->lowerBackgroundImage));
    EXPECT_EQ(pair->upperBackgroundImage.Get()->sprite, pair->backgroundStatus[1]) << "completed";
    EXPECT_EQ(pair->lowerBackgroundImage.Get()->sprite, pair->backgroundStatus[2]) << "current";
    EXPECT_EQ(Cell(2)->backgroundImage.Get()->sprite, Cell(2)->backgroundStatus[0]) << "locked";
    EXPECT_FALSE(Shown(single->tutorialView)) << "the pointer is for a player who has won nothing";
}

TEST_F(DayListFixture, PointerOnTheFirstDayOnlyBeforeItIsWon) {
    Open();
    EXPECT_TRUE(Shown(Cell(0)->tutorialView));
    // Cell 2 is also a single-day cell, so the pointer depends on the day and not on the cell's
    // shape.
    EXPECT_FALSE(Shown(Cell(2)->tutorialView));
}

TEST_F(DayListFixture, ListEndingOnAnUpperDayShowsNoLowerDay) {
    // Five days fall into cells as 1, 2 and 3, 4, 5: the last cell is of the paired kind but has
    // only its upper slot filled.
    SetDays(5);
    Open();
    ASSERT_EQ(List().NumberOfCells(), 4);
    LevelCellView* last = Cell(3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->upperNameText.Get()->text, "Day 5");
    EXPECT_TRUE(Shown(last->upperBackgroundImage));
    EXPECT_FALSE(Shown(last->lowerBackgroundImage));
    EXPECT_FALSE(Shown(last->lowerNameText));
}

TEST_F(DayListFixture, NoveltyIsTheNewZombieElseTheUnlockedItem) {
    struct Case { int index; const char* icon; const char* text; };
    // Day 1 meets the Walker and unlocks the axe, yet shows nothing; day 3
    // brings the Runner and the shotgun: the zombie wins.
    for (auto c : {Case{0, "", ""}, Case{1, "pic/Rifle", "Rifle"}, Case{2, "zombie/Runner", "Runner"},
                   Case{3, "", ""}}) {
        EXPECT_EQ(days->GetUnlockIcon(c.index), c.icon) << "index " << c.index;
        EXPECT_EQ(days->GetUnlockText(c.index), c.text) << "index " << c.index;
    }
    Open();
    LevelCellView* pair = Cell(1);
    EXPECT_EQ(pair->upperUnlockedImage.Get()->sprite, "pic/Rifle");
    EXPECT_TRUE(Shown(pair->upperUnlockedImage));
    // A name with a novelty beside it is set at the bottom of its slot; without one, as on day 1
    // below, it is centred.
    EXPECT_EQ(pair->upperNameText.Get()->alignment, engine::TextAlignment::LowerCenter);
    EXPECT_EQ(pair->lowerUnlockedText.Get()->text, "Runner");
    LevelCellView* first = Cell(0);
    EXPECT_FALSE(Shown(first->unlockedImage));
    EXPECT_EQ(first->nameText.Get()->alignment, engine::TextAlignment::MiddleCenter);
}

TEST_F(DayListFixture, TappingAnUnlockedDayStartsItAndALockedOneNothing) {
    progress().gameLevel = 2;
    Open();
    List().SetScrollPosition(0.0f);
    ButtonOf(Cell(2)->backgroundImage)->Click();  // day 4, locked
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), -1) << "still home";
    for (int c = 0; c < 3; ++c) {
        // Single cells listen on the full background, paired ones on the upper and lower. Cell 2
        // has its listener although day 4 is locked, so the refusal happens when it is tapped, not
        // by leaving the button unwired.
        EXPECT_EQ(ButtonOf(Cell(c)->backgroundImage)->onClick.GetRuntimeListenerCount(), c % 2 == 0 ? 1 : 0);
        EXPECT_EQ(ButtonOf(Cell(c)->upperBackgroundImage)->onClick.GetRuntimeListenerCount(), c % 2);
    }
    // Sets the cells up a second time; listeners that piled up would make the count below 2
    // instead of 1.
    days->ReloadDays();
    Step(45);
    EXPECT_EQ(ButtonOf(Cell(1)->lowerBackgroundImage)->onClick.GetRuntimeListenerCount(), 1)
        << "a set-up replaces the listeners";
    ButtonOf(Cell(1)->upperBackgroundImage)->Click();  // day 2, the current one
    Step(8);
    EXPECT_EQ(home.world.activeSceneIndex(), 2);
    // Day 2 is stored as index 1.
    EXPECT_EQ(home.dc->selectedLevel, 1);
}

}  // namespace
}  // namespace Quellmarch::testing
