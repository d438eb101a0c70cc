#pragma once
// Base of the cells a ScrollList shows. The list sets dataIndex (the item
// shown) and cellIndex (the cell's place in the list; it differs from
// dataIndex only in a looping list, where each item appears three times)
// after the delegate has handed the cell over. A recycled cell reads -1 for
// both until it is shown again, and keeps whatever its last set-up wrote, so
// the delegate must set up every part of it.

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class ScrollCell : public Behaviour {
public:
    std::string cellIdentifier;  // cells are recycled among templates of one identifier
    int dataIndex = -1;
    int cellIndex = -1;

    // Called by ScrollList::RefreshActiveCellViews to redraw a shown cell in place.
    virtual void RefreshCellView() {}
};

}  // namespace engine
