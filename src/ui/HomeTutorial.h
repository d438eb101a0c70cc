#pragma once
// Guides a new player on the home screen: a pointer on the day-list button
// until the first day is won, and, after that, one on the equipment button
// while there is something to equip or upgrade. The screen switching refreshes
// them each time the home view is shown, so they follow what was done on the
// other screens. Also sets the home scene's game speed and
// graphics quality and asks for the banner advert.

#include "data/HomePointers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quellmarch {

struct EquipmentScriptable;
struct PlayerData;

class HomeTutorial final : public HomePointers {
public:
    // openDaysView and openEquipmentsView are authored on the base.

    void RefreshPointers() override;

    // Whether the equipment screen has something for the player: a first
    // upgrade from day 4, or an open primary weapon or grenade not yet chosen.
    static bool EquipmentDue(const PlayerData& data, const EquipmentScriptable* defs);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace Quellmarch
