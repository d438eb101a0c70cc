#pragma once
// The equipment the player has chosen; an empty name leaves the slot empty.

#include <string>

namespace Quellmarch {

struct PlayerSetData {
    std::string primaryWeaponName;
    std::string secondaryWeaponName;
    std::string meleeWeaponName;
    std::string grenadeName;

    template <class V>
    void Reflect(V& v) {
        v("primaryWeaponName", primaryWeaponName);
        v("secondaryWeaponName", secondaryWeaponName);
        v("meleeWeaponName", meleeWeaponName);
        v("grenadeName", grenadeName);
    }
    bool operator==(const PlayerSetData&) const = default;
};

}  // namespace Quellmarch
