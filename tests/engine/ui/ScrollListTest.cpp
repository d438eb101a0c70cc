/*
 * Checks a scroll list that keeps cell objects only for the part in view. The list asks its
 * delegate Numbers for the count, the sizes and the filled cells; the delegate in turn gets a cell
 * from the list, recycled or newly built, and writes the data index into it. The tests move the
 * list by position, jump, drag or reload, and then compare the active cells with the range that
 * should be in view.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"

namespace uitest {
namespace {

using engine::ScrollCell;
using engine::ScrollList;

class NumberCell final : public ScrollCell {
public:
    // The value -1 is no valid index, so a cell that was never filled stands out.
    int shown = -1;  // what the delegate last wrote into it
};

// A delegate with `count` cells of `size` units.
class Numbers final : public engine::Behaviour, public engine::IScrollListDelegate {
public:
    int count = 20;
    float size = 100.0f;
    // Counts the cells really built, as opposed to reused. The tests use it to show that scrolling
    // recycles.
    int built = 0;
    int setUps = 0;
    int clicks = 0;
    // Called when the list needs a new cell object. It keeps this for both counters, so the
    // delegate has to outlive the cells it built.
    engine::Template cell = [this](engine::World& w) {
        built++;
        auto* rt = engine::RectTransform::Create(w, "Cell");
        rt->gameObject()->AddComponent<engine::Image>();
        rt->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { clicks++; });
        rt->gameObject()->AddComponent<NumberCell>();
        return rt->gameObject();
    };

    int GetNumberOfCells(ScrollList&) override { return count; }
    float GetCellViewSize(ScrollList&, int) override { return size; }
    // Asks the list for a cell first and then fills it. A recycled cell still holds its former
    // index, so shown has to be written every time. The cast holds because the template puts a
    // NumberCell on what it builds.
    ScrollCell* GetCellView(ScrollList& list, int dataIndex, int) override {
        auto* c = static_cast<NumberCell*>(list.GetCellView(cell, "number"));
        c->shown = dataIndex;
        setUps++;
        return c;
    }
};

class ScrollListTest : public UiFixture {
protected:
    // Viewport 200 x 350 at (0, 0): three and a half cells of 100 in view.
    ScrollList* list = Box("List", nullptr, Vec2(0.0f), Vec2(200.0f, 350.0f), false)
                           ->gameObject()
                           ->AddComponent<ScrollList>();
    // Not yet connected: a test calls SetDelegate itself, so that it can change count or loop
    // beforehand.
    Numbers* numbers = world.CreateObject("Numbers")->AddComponent<Numbers>();

    // Shown cells must show what they say they show, in order, without gaps.
    void ExpectShown(int first, int last, const char* when) {
        std::vector<ScrollCell*> cells = list->ActiveCellViews();
        ASSERT_EQ(static_cast<int>(cells.size()), last - first + 1) << when;
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            auto* c = static_cast<NumberCell*>(cells[static_cast<size_t>(i)]);
            EXPECT_EQ(c->cellIndex, first + i) << when;
            EXPECT_EQ(c->dataIndex, (first + i) % numbers->count) << when;
            // Differs if a recycled cell was given a new index without being filled again.
            EXPECT_EQ(c->shown, c->dataIndex) << when;
            EXPECT_TRUE(c->gameObject()->activeInHierarchy()) << when;
        }
    }
};

TEST_F(ScrollListTest, WithoutADelegateEveryCallDoesNothing) {
    Step();
    list->ReloadData(0.5f);
    list->SetScrollPosition(300.0f);
    list->JumpToDataIndex(5, 0.0f, 0.0f, true, engine::Ease::InOutQuad, 0.5f);
    list->RefreshActiveCellViews();
    // The jump asked for above would take 0.5 s, which is four frames here, so eight would be
    // enough to show any movement.
    Step(8);
    EXPECT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_TRUE(list->ActiveCellViews().empty());
    EXPECT_FALSE(list->IsTweening());
}

TEST_F(ScrollListTest, RecyclesCellsAndKeepsDataIndicesAcrossReloadAndJump) {
    list->SetDelegate(numbers);
    Step();  // the delegate's arrival reloads the list
    EXPECT_EQ(list->NumberOfCells(), 20);
    // 20 cells of 100 less the 350 in view, so the last position is 1650.
    EXPECT_FLOAT_EQ(list->ScrollSize(), 2000.0f - 350.0f);
    ExpectShown(0, 3, "at the start");
    EXPECT_EQ(numbers->built, 4);

    // The view ends at 600, exactly where cell 6 begins, so cell 6 is not shown.
    list->SetScrollPosition(250.0f);  // view 250..600
    ExpectShown(2, 5, "scrolled to 250");
    EXPECT_EQ(numbers->built, 4) << "cells 0 and 1 came back as 4 and 5";

    // The argument is a share of the scroll range: 0.5 of 1650 is 825.
    list->ReloadData(0.5f);  // 825..1175
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 825.0f);
    ExpectShown(8, 11, "reloaded at half way");
    EXPECT_EQ(numbers->built, 4);
    EXPECT_EQ(list->parkedCellCount(), 0);

    int arrived = 0;
    list->JumpToDataIndex(15, 0.0f, 0.0f, true, engine::Ease::InOutQuad, 0.5f, [&] { arrived++; });
    EXPECT_TRUE(list->IsTweening());
    Step(2);  // half the time: half the way with ease in and out
    // This is 1162.5, so the view reaches to 1512.5 and touches five cells, 11 to 15. That is why
    // a fifth cell may be built during the jump.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 825.0f + (1500.0f - 825.0f) * 0.5f);
    ExpectShown(11, 15, "half way through the jump");
    EXPECT_EQ(arrived, 0);
    Step(2);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1500.0f);
    EXPECT_EQ(arrived, 1);
    ExpectShown(15, 18, "after the jump");
    EXPECT_LE(numbers->built, 5);

    // The list of the shop keeps its place over a reload.
    float kept = list->ScrollPosition();
    numbers->count = 25;
    list->ReloadData();
    // The place is kept by the caller, who saves the position and sets it again after the reload.
    list->SetScrollPosition(kept);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1500.0f);
    ExpectShown(15, 18, "reloaded in place");

    // A jump past the end stops at the end; fewer items shrink the list.
    list->JumpToDataIndex(99);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
    numbers->count = 2;
    list->ReloadData(1.0f);
    // Two cells take 200 of the 350 in view, so there is nothing to scroll and even a reload at
    // the end gives 0.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    ExpectShown(0, 1, "two items");
}

TEST_F(ScrollListTest, DragScrollsWithInertiaAndTakesThePressFromACellButton) {
    list->SetDelegate(numbers);
    Step();
    input().Press(0, Vec2(100.0f, 300.0f));  // on cell 0's button
    Step();
    // Four moves of 30 pixels up. The list must end at the full 120, so the distance needed to
    // recognise the drag is not lost.
    for (int i = 1; i <= 4; ++i) {
        input().Move(0, Vec2(100.0f, 300.0f + 30.0f * static_cast<float>(i)));
        Step();
    }
    EXPECT_TRUE(list->IsDragging());
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 120.0f) << "the content follows the finger";
    input().Release(0);
    Step();
    EXPECT_EQ(numbers->clicks, 0) << "a drag is not a click";
    EXPECT_FALSE(list->IsDragging());
    float released = list->ScrollPosition();
    EXPECT_GT(list->Velocity(), 0.0f);
    Step(40);
    EXPECT_GT(list->ScrollPosition(), released) << "it coasts on";
    EXPECT_EQ(list->Velocity(), 0.0f) << "and comes to rest";
    float at = list->ScrollPosition();
    // Works out the cells in view from wherever the list came to rest. At 250 it would give 2 and
    // ceil(6) - 1 = 5; the -1 leaves out a cell that starts right at the edge.
    ExpectShown(static_cast<int>(std::floor(at / 100.0f)), static_cast<int>(std::ceil((at + 350.0f) / 100.0f)) - 1,
                "after coasting");

    // A tap on a cell is still a click.
    input().Tap(Vec2(100.0f, 300.0f));
    Step();
    EXPECT_EQ(numbers->clicks, 1);
}

TEST_F(ScrollListTest, LoopingListWrapsAndJumpsTheShorterWay) {
    list->loop = true;
    numbers->count = 6;  // one copy: 600, more than the view
    list->SetDelegate(numbers);
    list->ReloadData();
    // The list starts within a window of 600, the length of one copy, and so has content on both
    // sides to scroll into.
    EXPECT_GE(list->ScrollPosition(), 300.0f);
    EXPECT_LT(list->ScrollPosition(), 900.0f);
    float start = list->ScrollPosition();
    for (ScrollCell* c : list->ActiveCellViews()) EXPECT_EQ(c->dataIndex, c->cellIndex % 6);

    list->JumpToDataIndex(5);  // item 5 lies just before item 0 of this copy
    float d = list->ScrollPosition() - start;
    // Copies of an item are 600 apart, so one of them is never more than 300 away.
    EXPECT_LE(std::abs(d), 300.0f) << "the nearest copy of item 5";
    std::set<int> shown;
    for (ScrollCell* c : list->ActiveCellViews()) {
        EXPECT_EQ(c->dataIndex, c->cellIndex % 6);
        shown.insert(c->dataIndex);
    }
    EXPECT_TRUE(shown.count(5));

    // Further than three copies of 600, so the position has to wrap to stay in range.
    list->SetScrollPosition(list->ScrollPosition() + 2000.0f);
    EXPECT_LT(list->ScrollPosition(), list->ScrollSize()) << "kept inside the copies";
}

}  // namespace
}  // namespace uitest
