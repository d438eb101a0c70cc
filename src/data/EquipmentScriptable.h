#pragma once
// The authored definitions of every firearm, grenade and melee weapon. Never
// changed at run time; the player's state lives in the progress record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"

#include "data/GrenadeDate.h"
#include "data/MeleeWeaponData.h"
#include "data/WeaponData.h"

namespace Quellmarch {

struct EquipmentScriptable {
    std::vector<WeaponData> weapons;
    std::vector<GrenadeDate> grenades;
    std::vector<MeleeWeaponData> meleeWeapons;

    template <class V>
    void Reflect(V& v) {
        v("weapons", weapons);
        v("grenades", grenades);
        v("meleeWeapons", meleeWeapons);
    }

    // The first definition of that exact name, or none.
    const WeaponData* FindWeapon(std::string_view name) const;
    const GrenadeDate* FindGrenade(std::string_view name) const;
    const MeleeWeaponData* FindMeleeWeapon(std::string_view name) const;
    const IEquipmentData* FindItem(std::string_view name) const;

    // Available once the player has moved past the item's unlock day.
    static bool IsUnlocked(const IEquipmentData& item, int gameLevel) { return gameLevel > item.visibleAfterLevel(); }

    // Adds to errors every way the set breaks the rules the game relies on.
    void Validate(const std::string& file, std::vector<engine::AssetError>& errors) const;
    // Reads and validates the asset; none, with error naming file and field, when it is broken.
    static std::shared_ptr<const EquipmentScriptable> LoadFromFile(const std::string& path, std::string* error);
};

}  // namespace Quellmarch
