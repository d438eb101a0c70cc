#pragma once
// A grenade: blast damage and radius, how many are carried, how long its effect lasts.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct GrenadeDate final : public EquipmentRecord {
    UpdateData damage;
    UpdateData radius;
    UpdateData count;
    UpdateData effectedTime;

    GrenadeDate() = default;

    std::array<UpdateData, 4> updateData() const override { return {damage, radius, count, effectedTime}; }

    template <class V>
    void Reflect(V& v) {
        v("_name", _name);
        v("_image", _image);
        v("damage", damage);
        v("radius", radius);
        v("count", count);
        v("effectedTime", effectedTime);
        v("_visibleAfterLevel", _visibleAfterLevel);
    }
};

}  // namespace Quellmarch
