/*
 * Chooses between two home-screen pointers from the player's progress and the equipment
 * definitions. Start and OnEnable both go through RefreshPointers, which does nothing until player
 * data is loaded, and EquipmentDue decides the second pointer without touching the scene.
 */
#include "ui/HomeTutorial.h"

#include <algorithm>
#include <climits>

#include "data/AdsService.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/PlayerData.h"
#include "engine/core/World.h"

namespace Quellmarch {

namespace {
Controllers::DataController* LoadedProgress(engine::World& world) {
    Controllers::DataController* dc = Controllers::DataController::Instance(world);
    return dc && dc->HasPlayerData() ? dc : nullptr;
}
}  // namespace

bool HomeTutorial::EquipmentDue(const PlayerData& data, const EquipmentScriptable* defs) {
    if (data.gameLevel >= 4 && (!data.equipmentSetData || data.equipmentSetData->empty())) return true;
    // Without definitions only the upgrade rule above can apply.
    if (!defs) return false;
    // With no primary weapon defined INT_MAX stays and the test below fails. A weapon with level 2
    // counts from gameLevel 3, as the comparison is strict.
    int primary = INT_MAX;
    for (const WeaponData& w : defs->weapons)
        if (w.isPrimary == 1) primary = std::min(primary, w.visibleAfterLevel());
    int grenade = INT_MAX;
    for (const GrenadeDate& g : defs->grenades) grenade = std::min(grenade, g.visibleAfterLevel());
    const PlayerSetData set = data.playerSet.value_or(PlayerSetData{});
    if (primary < data.gameLevel && !PlayerSetData::Chosen(set.primaryWeaponName)) return true;
    return grenade < data.gameLevel && !PlayerSetData::Chosen(set.grenadeName);
}

void HomeTutorial::Start() {
    world().time.timeScale = 1.0f;
    world().quality.SetQualityLevel(2, false);
    if (LoadedProgress(world())) RefreshPointers();
    // Fetched without the loaded check, so the banner is asked for even before player data is
    // there.
    Controllers::DataController* dc = Controllers::DataController::Instance(world());
    if (AdsService* ads = dc ? dc->adsService.Get() : nullptr) ads->ShowAd(AdType::Banner, AdReward::No);
}

void HomeTutorial::OnEnable() {
    if (LoadedProgress(world())) RefreshPointers();
}

void HomeTutorial::RefreshPointers() {
    Controllers::DataController* dc = LoadedProgress(world());
    if (!dc) return;  // a blank record says nothing about the player
    const bool days = dc->playerData.gameLevel == 1;
    // Each pointer closes the other button, so both at once would leave the
    // player nowhere to go: the first day comes first.
    const bool equipment = !days && EquipmentDue(dc->playerData, dc->equipmentScriptable.get());
    // Both are set every time, so a pointer whose reason has gone is switched off.
    if (engine::GameObject* o = openDaysView.Get()) o->SetActive(days);
    if (engine::GameObject* o = openEquipmentsView.Get()) o->SetActive(equipment);
}

}  // namespace Quellmarch
