/*
 * Shows one equipment item in a shop cell and carries out its two actions, selecting the item and
 * buying an upgrade. SetData binds the item, and the other methods work on that bound item.
 * SelectWeapon and UpdateButtons change the live player record directly and then call
 * RefreshListWith, which has the list controller redraw and save. If no list is found, the record
 * is saved from here instead.
 */
#include "ui/WeaponCellView.h"

#include <string>

#include "data/AnalyticsEvents.h"
#include "data/Coins.h"
#include "data/DataController.h"
#include "data/GrenadeDate.h"
#include "data/MeleeWeaponData.h"
#include "data/UpdateData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EquipmentUI.h"
#include "ui/NumberText.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch {

namespace {

void Show(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
template <class T>
void ShowComponentObject(const engine::Handle<T>& c, bool shown) {
    if (T* t = c.Get()) t->gameObject()->SetActive(shown);
}
// A row index past the end, or a handle without an object, gives null. An item with more tracks
// than the cell has widgets therefore skips the surplus rows.
template <class T>
T* At(const std::vector<engine::Handle<T>>& row, int r) {
    return r >= 0 && r < static_cast<int>(row.size()) ? row[static_cast<size_t>(r)].Get() : nullptr;
}
void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

// Points into the data controller's own record, not a copy, so changes made through it are what
// SavePlayerData later writes.
PlayerData* LiveProgress(engine::World& world) {
    Controllers::DataController* dc = Controllers::DataController::Instance(world);
    return dc ? &dc->playerData : nullptr;
}

}  // namespace

// An item with visibleAfterLevel 3 is still locked at game level 3 and opens at 4, once three days
// are survived. A cell without an item counts as locked, which lets SelectWeapon use equipment_
// unchecked after this test.
bool WeaponCellView::IsLocked() const {
    const PlayerData* data = LiveProgress(world());
    int gameLevel = data ? data->gameLevel : 1;
    return !equipment_ || gameLevel <= equipment_->visibleAfterLevel();
}

void WeaponCellView::SetData(std::shared_ptr<const IEquipmentData> item, bool showUpgradePointer,
                             bool showWeaponPointer) {
    // Bound first, because IsLocked, RefreshSelectedIcon and SetUpgradeRow all read equipment_.
    equipment_ = std::move(item);
    equipmentUI_ = world().FindObjectOfType<EquipmentUI>();
    if (!equipment_) return;
    bool locked = IsLocked();
    Show(lockView, locked);
    Show(weaponPowerView, !locked);
    SetText(lockText.Get(), "You have to survive " + std::to_string(equipment_->visibleAfterLevel()) +
                                " days to unlock this weapon!");
    SetText(nameText.Get(), equipment_->name());
    if (engine::Image* icon = weaponIcon.Get()) {
        icon->sprite = equipment_->image();
        icon->gameObject()->SetActive(true);
    }
    ShowComponentObject(secondaryWeaponIcon, false);
    RefreshSelectedIcon();
    Show(tutorialView, showUpgradePointer);
    Show(tutorialWeaponView, showWeaponPointer);
    const auto tracks = equipment_->updateData();
    for (size_t r = 0; r < tracks.size(); ++r) SetUpgradeRow(tracks[r], static_cast<int>(r));
}

void WeaponCellView::RefreshSelectedIcon() {
    // Hidden up front so that the early return below leaves no mark from the cell's previous item.
    ShowComponentObject(selectedWeaponIcon, false);
    const PlayerData* data = LiveProgress(world());
    if (!equipment_ || !data || !data->playerSet) return;
    const PlayerSetData& set = *data->playerSet;
    const std::string& name = equipment_->name();
    bool equipped = false;
    // The item's concrete type decides which slot of the set to compare; for weapons, isPrimary
    // picks between the primary and the secondary slot.
    if (auto* weapon = dynamic_cast<const WeaponData*>(equipment_.get())) {
        if (weapon->isPrimary == 1) equipped = name == PlayerSetData::Name(set.primaryWeaponName);
        else if (weapon->isPrimary == 0) equipped = name == PlayerSetData::Name(set.secondaryWeaponName);
    } else if (dynamic_cast<const GrenadeDate*>(equipment_.get())) {
        equipped = name == PlayerSetData::Name(set.grenadeName);
    } else if (dynamic_cast<const MeleeWeaponData*>(equipment_.get())) {
        equipped = name == PlayerSetData::Name(set.meleeWeaponName);
    }
    ShowComponentObject(selectedWeaponIcon, equipped);
}

void WeaponCellView::SetUpgradeRow(const UpdateData& track, int row) {
    if (!equipment_) return;
    const int level = track.GetLevel(world(), *equipment_);
    const bool more = level < track.maxLevel;
    SetText(At(valueLabel, row), track.name);
    if (engine::Image* icon = At(valueIcon, row)) icon->sprite = track.image;
    // Levels count from 1, so the base value belongs to level 1. With value 10, updatePerLevel 2
    // and level 3, this shows 14 and the next value shows 16.
    SetText(At(valueText, row),
            GeneralNumber(track.value + track.updatePerLevel * static_cast<float>(level - 1)));
    if (engine::Image* next = At(nextValueIcon, row)) next->SetEnabled(more);
    SetText(At(nextValueText, row),
            more ? GeneralNumber(track.value + track.updatePerLevel * static_cast<float>(level)) : "MAX");
    const int price = track.GetUpgradeCost(world(), *equipment_);
    SetText(At(updateValueCost, row), std::to_string(price));
    if (engine::Button* button = At(updateValueButton, row)) {
        // At the maximum level the button disappears. Below it the button stays visible but cannot
        // be pressed while the coins fall short of the price or there is no player record.
        button->gameObject()->SetActive(more);
        const PlayerData* data = LiveProgress(world());
        button->interactable = data && data->coins >= price;
    }
}

void WeaponCellView::SelectWeapon() {
    if (IsLocked()) return;
    PlayerData* data = LiveProgress(world());
    if (!data) return;
    // A record without an equipment set would leave nowhere to write the choice.
    if (!data->playerSet) data->playerSet.emplace();
    PlayerSetData& set = *data->playerSet;
    const std::string& name = equipment_->name();
    // Mirrors the slot choice in RefreshSelectedIcon; the two must agree, or a selected item would
    // not be marked as such.
    if (auto* weapon = dynamic_cast<const WeaponData*>(equipment_.get())) {
        (weapon->isPrimary == 1 ? set.primaryWeaponName : set.secondaryWeaponName) = name;
    } else if (dynamic_cast<const GrenadeDate*>(equipment_.get())) {
        set.grenadeName = name;
    } else if (dynamic_cast<const MeleeWeaponData*>(equipment_.get())) {
        set.meleeWeaponName = name;
    }
    AnalyticsEvents::Send(world(), AnalyticsEvent::EquipmentWeaponSelected, {name});
    // Comes last because the reload can call SetData on this very cell and bind it to another
    // item.
    RefreshListWith(switchWeapon);
}

void WeaponCellView::UpdateButtons(int index) {
    if (!equipment_) return;
    const auto tracks = equipment_->updateData();
    // The index comes from outside and selects a track, so one that does not fit is logged and
    // nothing is bought.
    if (index < 0 || index >= static_cast<int>(tracks.size())) {
        engine::Log::Error("WeaponCellView: no upgrade track " + std::to_string(index) + " on " + equipment_->name());
        return;
    }
    PlayerData* data = LiveProgress(world());
    if (!data) return;
    const UpdateData& track = tracks[static_cast<size_t>(index)];
    // Read once, before Upgrade, so the amount checked, reported and charged is the same even if
    // the cost depends on the level.
    const int price = track.GetUpgradeCost(world(), *equipment_);
    // A negative price is refused because it would pass the coin check, and the subtraction would
    // turn into a gain: a price of -5 would hand AddCoins +5.
    if (price < 0 || data->coins < price) return;
    AnalyticsEvents::Send(world(), AnalyticsEvent::EquipmentWeaponUpdated, {equipment_->name(), track.name, price});
    data->coins = AddCoins(data->coins, -static_cast<int64_t>(price));
    track.Upgrade(world(), *equipment_);
    RefreshListWith(updateWeapon);
}

// The screen is looked up again if the handle from SetData is empty. On the normal path
// RefreshList does the saving, so this returns before the save below.
void WeaponCellView::RefreshListWith(const engine::AudioClipRef& sound) {
    if (!equipmentUI_) equipmentUI_ = world().FindObjectOfType<EquipmentUI>();
    EquipmentUI* screen = equipmentUI_.Get();
    auto* list = screen ? screen->gameObject()->GetComponentInChildren<WeaponScrollerController>(true) : nullptr;
    if (list) {
        list->RefreshList(sound);
        return;
    }
    // Without the list the change would never be written out.
    if (auto* dc = Controllers::DataController::Instance(world())) dc->SavePlayerData();
}

}  // namespace Quellmarch
