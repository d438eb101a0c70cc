#pragma once
// A firearm: its damage, reload, reserve and magazine tracks.

#include <array>
#include <string>
#include <utility>

#include "data/IEquipmentData.h"
#include "data/UpdateData.h"

namespace Quellmarch {

struct WeaponData final : public IEquipmentData {
    std::string _name;
    std::string _image;  // sprite id
    UpdateData damage;
    UpdateData reloadSpeed;
    UpdateData totalBullets;
    UpdateData magazineSize;
    int isPrimary = 0;  // 1 primary, 0 secondary
    int _visibleAfterLevel = 0;

    WeaponData() = default;

    const std::string& name() const override { return _name; }
    void SetName(std::string n) override { _name = std::move(n); }
    const std::string& image() const override { return _image; }
    void SetImage(std::string i) override { _image = std::move(i); }
    std::array<UpdateData, 4> updateData() const override { return {damage, reloadSpeed, totalBullets, magazineSize}; }
    int visibleAfterLevel() const override { return _visibleAfterLevel; }
    void SetVisibleAfterLevel(int day) override { _visibleAfterLevel = day; }

    template <class V>
    void Reflect(V& v) {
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
