/*
 * Describes one firearm as four upgrade tracks and a slot flag, reachable by key through Reflect
 * or by position through updateData.
 */
#pragma once
// A firearm: its damage, reload, reserve and magazine tracks.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct WeaponData final : public EquipmentRecord {
    UpdateData damage;
    UpdateData reloadSpeed;
    UpdateData totalBullets;
    UpdateData magazineSize;
    int isPrimary = 0;  // 1 primary, 0 secondary

    WeaponData() = default;

    // The array holds copies, so changing an element leaves the weapon as it was. Index 0 is
    // damage and 3 is magazineSize.
    std::array<UpdateData, 4> updateData() const override { return {damage, reloadSpeed, totalBullets, magazineSize}; }

    template <class V>
    void Reflect(V& v) {
        // The inherited fields are listed here under their underscored keys.
        v("_name", _name);
        v("_image", _image);
        v("damage", damage);
        v("reloadSpeed", reloadSpeed);
        v("totalBullets", totalBullets);
        v("magazineSize", magazineSize);
        v("isPrimary", isPrimary);
        v("_visibleAfterLevel", _visibleAfterLevel);
    }
};

}  // namespace Quellmarch
