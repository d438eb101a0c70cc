// Costs of the canvas per frame: laying out a day's worth of interface,
// finding the element under a finger, and scrolling a recycling list.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::Vec2;

// 20 panels of 15 buttons with a label each: 620 elements, four levels deep.
engine::Canvas* BuildHud(engine::World& world) {
    // The canvas itself is not among the 620: 20 panels, 300 buttons and 300 labels.
    engine::Canvas* canvas = engine::Canvas::Create(world, "Hud");
    for (int p = 0; p < 20; ++p) {
        auto* panel = engine::RectTransform::Create(world, "Panel" + std::to_string(p), &canvas->transform());
        // Five panels to a row: panel 7 is in column 2, row 1, at (760, 260). The 380 by 260 pitch
        // leaves a gap of 20 between panels.
        panel->Place(Vec2(0.0f), Vec2(static_cast<float>(p % 5) * 380.0f, static_cast<float>(p / 5) * 260.0f),
                     Vec2(360.0f, 240.0f));
        for (int b = 0; b < 15; ++b) {
            auto* button = engine::RectTransform::Create(world, "Button", &panel->transform());
            // Also five to a row: button 7 is at (140, 80) in its panel. The last column ends at
            // 344 and the last row at 232, so all fifteen fit in 360 by 240.
            button->Place(Vec2(0.0f), Vec2(static_cast<float>(b % 5) * 70.0f, static_cast<float>(b / 5) * 80.0f),
                          Vec2(64.0f, 72.0f));
            button->gameObject()->AddComponent<engine::Image>();
            button->gameObject()->AddComponent<engine::Button>();
            auto* label = engine::RectTransform::Create(world, "Label", &button->transform());
            label->Stretch();
            label->gameObject()->AddComponent<engine::Text>()->text = "<size=20>x</size>";
        }
    }
    return canvas;
}

void BM_LayoutHud(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    engine::UiInput& ui = engine::UiInput::Get(world);
    // Nothing in the tree is changed between calls, so the figure is for laying out the same
    // interface again.
    for (auto _ : state) ui.LayoutNow();
    // This must match BuildHud: 20 panels times (1 + 15 buttons times 2). Change the two together,
    // or the item rate will be wrong.
    state.SetItemsProcessed(state.iterations() * 620);
}
BENCHMARK(BM_LayoutHud);

void BM_RaycastHud(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    engine::UiInput& ui = engine::UiInput::Get(world);
    // One layout up front puts the elements in place, and the loop then times the search alone.
    ui.LayoutNow();
    float x = 0.0f;
    for (auto _ : state) {
        // The point sweeps right in steps of 37, up to 1813, then starts again at 0. A step is
        // shorter than a button's 64 width, so the sweep does not jump over a whole button.
        x = x > 1800.0f ? 0.0f : x + 37.0f;
        benchmark::DoNotOptimize(ui.Raycast(Vec2(x, 500.0f)));
    }
}
BENCHMARK(BM_RaycastHud);

// Feeds the list 500 rows of equal height, 40000 units in all. The list asks it for counts, sizes
// and cells, and it hands back cells the list itself supplies from one template.
class Rows final : public engine::Behaviour, public engine::IScrollListDelegate {
public:
    engine::Template cell = [](engine::World& w) {
        auto* rt = engine::RectTransform::Create(w, "Row");
        rt->gameObject()->AddComponent<engine::Image>();
        rt->gameObject()->AddComponent<engine::ScrollCell>();
        return rt->gameObject();
    };
    int GetNumberOfCells(engine::ScrollList&) override { return 500; }
    float GetCellViewSize(engine::ScrollList&, int) override { return 80.0f; }
    // Both indices are ignored because all rows look alike, so no time goes into filling a row
    // with content.
    engine::ScrollCell* GetCellView(engine::ScrollList& list, int, int) override { return list.GetCellView(cell); }
};

void BM_ScrollList(benchmark::State& state) {
    engine::World world;
    engine::Canvas* canvas = engine::Canvas::Create(world, "Menu");
    auto* viewport = engine::RectTransform::Create(world, "List", &canvas->transform());
    // At 80 a row, a height of 900 shows 12 or 13 rows at once out of the 500.
    viewport->Place(Vec2(0.0f), Vec2(0.0f), Vec2(600.0f, 900.0f));
    auto* list = viewport->gameObject()->AddComponent<engine::ScrollList>();
    auto* rows = world.CreateObject("Rows")->AddComponent<Rows>();
    // The delegate comes before the reload, since the list gets its row count, sizes and cells
    // from it.
    list->SetDelegate(rows);
    list->ReloadData();
    float at = 0.0f;
    for (auto _ : state) {
        // The furthest scroll is 40000 - 900 = 39100, and the position turns back after 38036, so
        // the end of the list is not reached. The jump back to 0 replaces all visible rows in one
        // call.
        at = at > 38000.0f ? 0.0f : at + 37.0f;  // about half a cell a frame, recycling as it goes
        list->SetScrollPosition(at);
    }
}
BENCHMARK(BM_ScrollList);

}  // namespace

BENCHMARK_MAIN();
