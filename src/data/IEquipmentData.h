#pragma once
// What the shop, the upgrade operations and the unlock checks know of any
// weapon, grenade or melee weapon definition.

#include <array>
#include <string>
#include <utility>

#include "data/UpdateData.h"

namespace Quellmarch {

class IEquipmentData {
public:
    virtual ~IEquipmentData() = default;

    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual const std::string& image() const = 0;  // sprite id
    virtual void SetImage(std::string image) = 0;
    // A new array each call, tracks 1 to 4 in the kind's fixed order.
    virtual std::array<UpdateData, 4> updateData() const = 0;
    // The unlock day: available once gameLevel is above it.
    virtual int visibleAfterLevel() const = 0;
    virtual void SetVisibleAfterLevel(int day) = 0;

protected:
    IEquipmentData() = default;
    IEquipmentData(const IEquipmentData&) = default;
    IEquipmentData(IEquipmentData&&) = default;
    IEquipmentData& operator=(const IEquipmentData&) = default;
    IEquipmentData& operator=(IEquipmentData&&) = default;
};

// The name, picture and unlock day every kind of equipment stores; each kind
// adds its four tracks.
class EquipmentRecord : public IEquipmentData {
public:
    std::string _name;
    std::string _image;  // sprite id
    int _visibleAfterLevel = 0;

    const std::string& name() const override { return _name; }
    void SetName(std::string n) override { _name = std::move(n); }
    const std::string& image() const override { return _image; }
    void SetImage(std::string i) override { _image = std::move(i); }
    int visibleAfterLevel() const override { return _visibleAfterLevel; }
    void SetVisibleAfterLevel(int day) override { _visibleAfterLevel = day; }
};

}  // namespace Quellmarch
