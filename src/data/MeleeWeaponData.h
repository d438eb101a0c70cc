#pragma once
// A melee weapon: strike damage, reach, speed and the bleeding it leaves.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct MeleeWeaponData final : public IEquipmentData {
    std::string _name;
    std::string _image;  // sprite id
    UpdateData damage;
    UpdateData range;
    UpdateData speed;
    UpdateData bleedEffect;
    int _visibleAfterLevel = 0;

    MeleeWeaponData() = default;

    const std::string& name() const override { return _name; }
    void SetName(std::string n) override { _name = std::move(n); }
    const std::string& image() const override { return _image; }
    void SetImage(std::string i) override { _image = std::move(i); }
    std::array<UpdateData, 4> updateData() const override { return {damage, range, speed, bleedEffect}; }
    int visibleAfterLevel() const override { return _visibleAfterLevel; }
    void SetVisibleAfterLevel(int day) override { _visibleAfterLevel = day; }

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
