/*
 * Checks a slider's value: how it is clamped and rounded, when listeners hear of a change, and how
 * a finger on the rectangle sets it. The fixture's slider spans x 100 to 500 and appends each
 * value it announces to changes, so a test can also tell that a call stayed silent.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace uitest {
namespace {

using engine::Slider;

class SliderTest : public UiFixture {
protected:
    Slider* slider = Box("Slider", nullptr, Vec2(100.0f, 100.0f), Vec2(400.0f, 40.0f))
                         ->gameObject()
                         ->AddComponent<Slider>();
    std::vector<float> changes;
    SliderTest() {
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4. Bounds given the wrong way
    // round still form a range: with 20 and 10, a value of 25 stops at 20.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},   {0, 1, false, 1.5f, 1.0f},     {0, 1, false, -3.0f, 0.0f},
        {0, 100, false, 45.6f, 45.6f}, {0, 100, true, 45.6f, 46.0f},  {0, 100, true, 2.5f, 2.0f},
        {0, 5, true, 3.5f, 4.0f},      {10, 20, false, 5.0f, 10.0f},  {20, 10, false, 25.0f, 20.0f},
        {5, 5, false, 9.0f, 5.0f},
    };
    for (const Case& c : cases) {
        auto* s = world.CreateObject("S")->AddComponent<Slider>();
        s->SetWholeNumbers(c.whole);
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
    }
}

TEST_F(SliderTest, SetWithoutNotifyChangesTheValueSilently) {
    slider->SetMaxValue(100.0f);
    slider->SetValue(30.0f);
    // Raising the maximum before this left the value alone and so added no entry.
    ASSERT_EQ(changes, std::vector<float>{30.0f});
    slider->SetValueWithoutNotify(80.0f);
    EXPECT_FLOAT_EQ(slider->value(), 80.0f);
    slider->SetValue(80.0f);  // no change, no call
    EXPECT_EQ(changes.size(), 1u);
    // Not a number is ignored: the value stays, and the list checked below has no entry for it.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 80.0f);
    slider->SetMaxValue(50.0f);  // lowering the bound re-clamps, and tells
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    EXPECT_EQ(changes, (std::vector<float>{30.0f, 50.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, DraggingAlongTheRectangleSetsTheValue) {
    auto* fill = Box("Fill", &slider->transform(), Vec2(0.0f), Vec2(0.0f), false);
    slider->fillRect.Reset(fill);
    slider->SetMaxValue(10.0f);
    Step();
    // (200 - 100) / 400 is 0.25, and a quarter of the range up to 10 is 2.5.
    input().Press(0, Vec2(200.0f, 120.0f));  // a quarter of the way
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    input().Move(0, Vec2(203.0f, 120.0f));  // below the drag threshold still moves a slider
    Step();
    EXPECT_NEAR(slider->value(), 2.575f, 1e-4f);
    // Far beyond the right end at 500. The slider keeps following the finger outside its
    // rectangle, and the value stops at the maximum.
    input().Move(0, Vec2(900.0f, 120.0f));
    input().Release(0);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The fill is stretched by its anchor, which takes the normalized value, 1 at the maximum.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

    slider->interactable = false;
    // On a slider that takes input, this tap would set 1.25.
    input().Tap(Vec2(150.0f, 120.0f));
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

}  // namespace
}  // namespace uitest
