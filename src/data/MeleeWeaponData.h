/*
 * Adds four upgrade tracks to the shared equipment record; Reflect names the stored fields for a
 * visitor, and updateData hands out copies of the tracks.
 */
#pragma once
// A melee weapon: strike damage, reach, speed and the bleeding it leaves.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct MeleeWeaponData final : public EquipmentRecord {
    UpdateData damage;
    UpdateData range;
    UpdateData speed;
    UpdateData bleedEffect;

    MeleeWeaponData() = default;

    // kMeleeTracks in EquipmentScriptable.cpp labels these by position, so keep both in the same
    // order.
    std::array<UpdateData, 4> updateData() const override { return {damage, range, speed, bleedEffect}; }

    template <class V>
    void Reflect(V& v) {
        v("_name", _name);
        v("_image", _image);
        v("damage", damage);
        v("range", range);
        v("speed", speed);
        v("bleedEffect", bleedEffect);
        v("_visibleAfterLevel", _visibleAfterLevel);
    }
};

}  // namespace Quellmarch
