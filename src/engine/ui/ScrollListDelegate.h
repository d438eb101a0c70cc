#pragma once
// What a ScrollList asks of the game code that fills it. Each answer may be
// asked for again at any reload; GetCellView gets its cell from
// ScrollList::GetCellView and sets it up completely.

namespace engine {

class ScrollList;
class ScrollCell;

class IScrollListDelegate {
public:
    virtual ~IScrollListDelegate() = default;
    virtual int GetNumberOfCells(ScrollList& scroller) = 0;
    // Length along the scroll direction, canvas units.
    virtual float GetCellViewSize(ScrollList& scroller, int dataIndex) = 0;
    virtual ScrollCell* GetCellView(ScrollList& scroller, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine
