/*
 * Acts as the delegate of the day list: it reports how many cells there are and fills each one on
 * request. Start registers it with the list, and ReloadDays then reloads and scrolls to the
 * player's current day. GetCellView turns a cell index into a day index, fills the cell with the
 * day's status and novelty, and binds its buttons to that day. The index arithmetic in CellCount,
 * FirstDayOfCell and CellOfDay must stay in step, or cells would show one day and the scroll would
 * aim at another.
 */
#include "ui/ScrollerController.h"

#include <cmath>

#include "combat/definitions/ZombieScriptable.h"
#include "data/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "level/LevelScriptable.h"
#include "level/SceneController.h"
#include "ui/LevelCellView.h"

namespace Quellmarch {

namespace {

// nearbyint follows the current rounding mode; in the default one a half goes to the even
// neighbour, so 0.5 gives 0 and 1.5 gives 2.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// The day is captured by value and the scene controller as a handle that is resolved at the tap,
// so a tap after the controller is gone does nothing.
void StartOnTap(const engine::Handle<engine::Image>& background, engine::Handle<Controllers::SceneController> scenes,
                int day) {
    engine::Image* image = background.Get();
    auto* button = image ? image->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // A recycled cell must start only the day it shows now.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([scenes, day] {
        if (Controllers::SceneController* s = scenes.Get()) s->StartDay(day);
    });
}

}  // namespace

// Adding 2 before dividing by 3 rounds up: 3 days give 8 / 3 = 2 cells, 4 days give 10 / 3 = 3.
int ScrollerController::CellCount(int days) {
    // Two cells hold three days; a list ending on an upper day still needs
    // that cell, or its last day could never be started.
    return days <= 0 ? 0 : (2 * days + 2) / 3;
}

// A cell advances by one and a half days and the cast drops the half, so cells 0, 1, 2 and 3 start
// at days 0, 1, 3 and 4. Even cells therefore hold one day and odd cells two, which GetCellView
// relies on.
int ScrollerController::FirstDayOfCell(int cell) {
    return static_cast<int>(static_cast<float>(2 * cell) * 0.75f);
}

// Goes back from day to cell: index 1 gives 0.667 and index 2 gives 1.334, both cell 1, while
// index 3 gives 2.001, cell 2.
int ScrollerController::CellOfDay(int index) { return RoundHalfEven(static_cast<float>(index) * 0.667f); }

// The order matters: the buttons bound during the reload copy the sceneController handle, and
// ReloadDays returns early until this object is the list's delegate.
void ScrollerController::Start() {
    sceneController = world().FindObjectOfType<Controllers::SceneController>(true);
    if (engine::ScrollList* list = myScroller.Get()) list->SetDelegate(this);
    ReloadDays();
}

void ScrollerController::OnEnable() { ReloadDays(); }

void ScrollerController::ReloadDays() {
    engine::ScrollList* list = myScroller.Get();
    if (!list || list->Delegate() != this) return;  // the first enabling comes before the start
    list->ReloadData(0.0f);
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    const int gameLevel = dc ? dc->playerData.gameLevel : 1;
    // gameLevel counts from 1 and day indices from 0: level 5 is index 4, which lands on cell 3.
    list->JumpToDataIndex(CellOfDay(gameLevel - 1), 0.0f, 0.0f, true, engine::Ease::InOutQuad, 0.5f);
}

int ScrollerController::GetNumberOfCells(engine::ScrollList&) {
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    return dc ? CellCount(static_cast<int>(dc->levels.size())) : 0;
}

float ScrollerController::GetCellViewSize(engine::ScrollList&, int) { return kCellSize; }

// With gameLevel 3, indices 0 and 1 are completed, 2 is current and 3 onwards uncompleted. Without
// a data controller the level counts as 1.
int ScrollerController::DayStatusOf(int index) const {
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    const int gameLevel = dc ? dc->playerData.gameLevel : 1;
    if (index >= gameLevel) return static_cast<int>(DayStatus::Uncompleted);
    if (index < gameLevel - 1) return static_cast<int>(DayStatus::Completed);
    return static_cast<int>(DayStatus::Current);
}

engine::ScrollCell* ScrollerController::GetCellView(engine::ScrollList& scroller, int dataIndex, int) {
    engine::ScrollCell* cell = scroller.GetCellView(levelCellViewPrefab);
    auto* view = dynamic_cast<LevelCellView*>(cell);
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    if (!view || !dc) return cell;
    const auto& levels = dc->levels;
    const int d = FirstDayOfCell(dataIndex);
    const int count = static_cast<int>(levels.size());
    if (d < 0 || d >= count || !levels[static_cast<size_t>(d)]) return cell;
    const LevelScriptable& day = *levels[static_cast<size_t>(d)];
    if (dataIndex % 2 == 0) {
        view->SetDay(day, DayStatusOf(d), dataIndex == 0 && dc->playerData.gameLevel == 1, GetUnlockIcon(d),
                     GetUnlockText(d));
        StartOnTap(view->backgroundImage, sceneController, d);
        return cell;
    }
    const LevelScriptable* lower = d + 1 < count ? levels[static_cast<size_t>(d + 1)].get() : nullptr;
    view->SetDayPair(day, DayStatusOf(d), lower, DayStatusOf(d + 1), GetUnlockIcon(d), GetUnlockIcon(d + 1),
                     GetUnlockText(d), GetUnlockText(d + 1));
    StartOnTap(view->upperBackgroundImage, sceneController, d);
    StartOnTap(view->lowerBackgroundImage, sceneController, d + 1);
    return cell;
}

std::string ScrollerController::GetUnlockIcon(int index) const { return Novelty(index, false); }
std::string ScrollerController::GetUnlockText(int index) const { return Novelty(index, true); }

// Returns the first match, searching zombies, then weapons, grenades and melee weapons. Icon and
// text both come through here, so they describe the same thing. Index 2 is day number 3 and
// matches an item whose visibleAfterLevel is 3.
std::string ScrollerController::Novelty(int index, bool name) const {
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    if (index == 0 || !dc) return {};
    const int dayNumber = index + 1;
    for (const auto& z : dc->zombies)
        if (z && z->visibleInLevel == dayNumber) return name ? z->name : z->icon;
    const EquipmentScriptable* defs = dc->equipmentScriptable.get();
    if (!defs) return {};
    auto pick = [&](const IEquipmentData& item) { return name ? item.name() : item.image(); };
    for (const WeaponData& w : defs->weapons)
        if (w.visibleAfterLevel() == dayNumber) return pick(w);
    for (const GrenadeDate& g : defs->grenades)
        if (g.visibleAfterLevel() == dayNumber) return pick(g);
    for (const MeleeWeaponData& m : defs->meleeWeapons)
        if (m.visibleAfterLevel() == dayNumber) return pick(m);
    return {};
}

}  // namespace Quellmarch
