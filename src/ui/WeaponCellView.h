#pragma once
// One cell of the weapon shop list: an item's name, picture and upgrade rows,
// or the day at which it unlocks; its buttons select the item and buy
// upgrades. Cells are recycled, so SetData rewrites every part.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/AudioClip.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Quellmarch {

class EquipmentUI;
class IEquipmentData;
struct UpdateData;

class WeaponCellView final : public engine::ScrollCell {
public:
    engine::Handle<engine::GameObject> lockView;
    engine::Handle<engine::Text> lockText;
    engine::Handle<engine::GameObject> weaponPowerView;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Image> weaponIcon;
    engine::Handle<engine::Image> secondaryWeaponIcon;
    engine::Handle<engine::Image> selectedWeaponIcon;
    engine::Handle<engine::Button> weaponButton;
    // One entry per upgrade row, row r for track r of the item.
    std::vector<engine::Handle<engine::Text>> valueLabel;
    std::vector<engine::Handle<engine::Image>> valueIcon;
    std::vector<engine::Handle<engine::Text>> valueText;
    std::vector<engine::Handle<engine::Image>> nextValueIcon;
    std::vector<engine::Handle<engine::Text>> nextValueText;
    std::vector<engine::Handle<engine::Button>> updateValueButton;
    std::vector<engine::Handle<engine::Text>> updateValueCost;
    engine::Handle<engine::GameObject> tutorialView;        // upgrade pointer
    engine::Handle<engine::GameObject> tutorialWeaponView;  // weapon pointer
    engine::AudioClipRef switchWeapon;
    engine::AudioClipRef updateWeapon;

    void SetData(std::shared_ptr<const IEquipmentData> item, bool showUpgradePointer, bool showWeaponPointer);
    bool IsLocked() const;
    void RefreshSelectedIcon();
    void SetUpgradeRow(const UpdateData& track, int row);
    void SelectWeapon();
    void UpdateButtons(int index);

    const IEquipmentData* equipment() const { return equipment_.get(); }

private:
    void RefreshListWith(const engine::AudioClipRef& sound);

    std::shared_ptr<const IEquipmentData> equipment_;
    engine::Handle<EquipmentUI> equipmentUI_;
};

}  // namespace Quellmarch
