#pragma once
// Feeds the weapon shop's recycling list with one cell per item of the chosen
// kind (tab 1 primary weapons, 2 secondary weapons, 3 grenades, 4 melee
// weapons) and reloads it in place after every change, saving the progress.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "engine/ui/ScrollListDelegate.h"

namespace engine {
class AudioSource;
class ScrollList;
}  // namespace engine

namespace Quellmarch {

class EquipmentUI;

class WeaponScrollerController final : public engine::Behaviour, public engine::IScrollListDelegate {
public:
    int currentTab = 1;
    engine::Handle<engine::ScrollList> myScroller;
    engine::Template weaponCellViewPrefab;  // builds a WeaponCellView tree
    engine::Handle<EquipmentUI> equipmentUI;
    engine::Handle<engine::AudioSource> audioSource;

    static constexpr float kCellSize = 80.0f;

    int GetNumberOfCells(engine::ScrollList& scroller) override;
    float GetCellViewSize(engine::ScrollList& scroller, int dataIndex) override;
    engine::ScrollCell* GetCellView(engine::ScrollList& scroller, int dataIndex, int cellIndex) override;

    void SetTab(int tab);
    // Plays sound when given, reloads the list keeping its scroll position,
    // redraws the equipment screen and saves.
    void RefreshList(const engine::AudioClipRef& sound = nullptr);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Quellmarch
