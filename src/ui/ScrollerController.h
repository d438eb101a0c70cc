#pragma once
// Feeds the home scene's day list: a zig-zag of cells holding alternately one
// day and two days, so that two cells hold three. Tapping an unlocked day
// starts it through the screen switching.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollListDelegate.h"

namespace engine {
class ScrollList;
}

namespace Quellmarch {

namespace Controllers {
class SceneController;
}

class ScrollerController final : public engine::Behaviour, public engine::IScrollListDelegate {
public:
    engine::Handle<engine::ScrollList> myScroller;
    engine::Template levelCellViewPrefab;  // builds a LevelCellView tree
    engine::Handle<Controllers::SceneController> sceneController;

    static constexpr float kCellSize = 100.0f;

    int GetNumberOfCells(engine::ScrollList& scroller) override;
    float GetCellViewSize(engine::ScrollList& scroller, int dataIndex) override;
    engine::ScrollCell* GetCellView(engine::ScrollList& scroller, int dataIndex, int cellIndex) override;

    // Reloads from the list's start and scrolls to the current day's cell.
    void ReloadDays();
    // What day index brings new: the zombie kind first met on it, else the
    // item that surviving it unlocks; nothing for the first day.
    std::string GetUnlockIcon(int index) const;
    std::string GetUnlockText(int index) const;

    // Cells needed for that many days; the first day index a cell holds; the cell of a day.
    static int CellCount(int days);
    static int FirstDayOfCell(int cell);
    static int CellOfDay(int index);

protected:
    void Start() override;
    void OnEnable() override;

private:
    // The picture (false) or the name (true) of the day's novelty.
    std::string Novelty(int index, bool name) const;
    int DayStatusOf(int index) const;
};

}  // namespace Quellmarch
