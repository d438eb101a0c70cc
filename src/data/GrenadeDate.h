#pragma once
// A grenade: blast damage and radius, how many are carried, how long its effect lasts.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct GrenadeDate final : public IEquipmentData {
    std::string _name;
    std::string _image;  // sprite id
    UpdateData damage;
    UpdateData radius;
    UpdateData count;
    UpdateData effectedTime;
    int _visibleAfterLevel = 0;

    GrenadeDate() = default;

    const std::string& name() const override { return _name; }
    void SetName(std::string n) override { _name = std::move(n); }
    const std::string& image() const override { return _image; }
    void SetImage(std::string i) override { _image = std::move(i); }
    std::array<UpdateData, 4> updateData() const override { return {damage, radius, count, effectedTime}; }
    int visibleAfterLevel() const override { return _visibleAfterLevel; }
    void SetVisibleAfterLevel(int day) override { _visibleAfterLevel = day; }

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
