/*
 * Acts as the delegate of the equipment shop list and shows the items of one tab at a time.
 * currentTab is the shared state: the cell count and the cell contents are both derived from it
 * through ItemsOf, so they agree on order and length. RefreshList is the common path for enabling,
 * changing tab and finishing a cell's action; it reloads the list, refreshes the equipment screen
 * and saves the player data.
 */
#include "ui/WeaponScrollerController.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "data/DataController.h"
#include "data/GameUtils.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/ScrollList.h"
#include "ui/EquipmentUI.h"
#include "ui/WeaponCellView.h"

namespace Quellmarch {

namespace {

using Items = std::vector<std::shared_ptr<const IEquipmentData>>;

// The items of a tab in authored order, each kept alive by the definitions.
Items ItemsOf(int tab, const std::shared_ptr<const EquipmentScriptable>& defs) {
    Items out;
    if (!defs) return out;
    // The aliasing constructor points at the item but shares ownership of the whole definitions
    // object, so a cell holding the pointer keeps the vector behind it alive.
    auto alias = [&](const IEquipmentData& item) { return std::shared_ptr<const IEquipmentData>(defs, &item); };
    switch (tab) {
        case 1:
        case 2:
            for (const WeaponData& w : defs->weapons)
                if (w.isPrimary == (tab == 1 ? 1 : 0)) out.push_back(alias(w));
            break;
        case 3:
            for (const GrenadeDate& g : defs->grenades) out.push_back(alias(g));
            break;
        case 4:
            for (const MeleeWeaponData& m : defs->meleeWeapons) out.push_back(alias(m));
            break;
        default: break;
    }
    return out;
}

// An empty tab gives INT_MAX, which is not below any game level, so the pointer conditions in
// GetCellView stay false.
int SmallestUnlockDay(const Items& items) {
    int smallest = INT_MAX;
    for (const auto& i : items) smallest = std::min(smallest, i->visibleAfterLevel());
    return smallest;
}

}  // namespace

void WeaponScrollerController::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) {
        source->loop = false;
        source->playOnStart = false;
    }
}

void WeaponScrollerController::OnEnable() {
    equipmentUI = world().FindObjectOfType<EquipmentUI>();
    // Set before the delayed refresh, whose reload needs a delegate to ask for cells.
    if (engine::ScrollList* list = myScroller.Get()) list->SetDelegate(this);
    GameUtils::Delay(this, [this] { RefreshList(); }, 0.3f);
}

int WeaponScrollerController::GetNumberOfCells(engine::ScrollList&) {
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    return dc ? static_cast<int>(ItemsOf(currentTab, dc->equipmentScriptable).size()) : 0;
}

float WeaponScrollerController::GetCellViewSize(engine::ScrollList&, int) { return kCellSize; }

engine::ScrollCell* WeaponScrollerController::GetCellView(engine::ScrollList& scroller, int dataIndex, int) {
    engine::ScrollCell* cell = scroller.GetCellView(weaponCellViewPrefab);
    auto* view = dynamic_cast<WeaponCellView*>(cell);
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    if (!view || !dc) return cell;
    const Items items = ItemsOf(currentTab, dc->equipmentScriptable);
    if (dataIndex < 0 || dataIndex >= static_cast<int>(items.size())) return cell;
    const PlayerData& data = dc->playerData;
    // A player without an equipment set gets a default one here, only for reading; SelectWeapon
    // creates the stored one.
    const PlayerSetData set = data.playerSet.value_or(PlayerSetData{});
    const auto& item = items[static_cast<size_t>(dataIndex)];
    bool upgradePointer = false;
    bool weaponPointer = false;
    // Tutorial pointers appear on the first cell alone.
    if (dataIndex == 0) {
        switch (currentTab) {
            case 1:
                // The strict comparison matches IsLocked: with unlock days 3 and 5, the pointer
                // can show from game level 4, when the first item opens, and goes once a primary
                // weapon is chosen.
                weaponPointer = SmallestUnlockDay(items) < data.gameLevel && !PlayerSetData::Chosen(set.primaryWeaponName);
                break;
            case 2:
                // Shown from game level 4 for as long as equipmentSetData is absent or empty.
                upgradePointer = data.gameLevel >= 4 && (!data.equipmentSetData || data.equipmentSetData->empty());
                break;
            case 3: weaponPointer = SmallestUnlockDay(items) < data.gameLevel && !PlayerSetData::Chosen(set.grenadeName); break;
            default: break;
        }
    }
    view->SetData(item, upgradePointer, weaponPointer);
    return cell;
}

void WeaponScrollerController::SetTab(int tab) {
    // Must change before the refresh, since the reload reads currentTab to count and fill the
    // cells.
    currentTab = tab;
    RefreshList();
}

void WeaponScrollerController::RefreshList(const engine::AudioClipRef& sound) {
    // An empty clip means a silent refresh, as on enabling or a tab change.
    if (sound) {
        if (engine::AudioSource* source = audioSource.Get()) {
            source->clip = sound;
            source->Play();
        }
    }
    if (engine::ScrollList* list = myScroller.Get()) {
        // Taken before the reload and put back after it, so buying an upgrade far down the list
        // leaves the player at the same place.
        const float position = list->ScrollPosition();
        list->ReloadData();
        list->SetScrollPosition(position);
    }
    if (!equipmentUI) equipmentUI = world().FindObjectOfType<EquipmentUI>();
    if (EquipmentUI* screen = equipmentUI.Get()) screen->RefreshEquipment();
    // SelectWeapon and UpdateButtons do not save when they reach this list, so dropping this call
    // would leave their changes unwritten.
    if (Controllers::DataController* dc = Controllers::DataController::Instance(world())) dc->SavePlayerData();
}

}  // namespace Quellmarch
