/*
 * Checks how anchors, offsets, pivot and size turn into a rectangle on screen, and how that
 * rectangle stays in step with the Transform and the canvas. The tests set layout values on a
 * RectTransform and compare screenRect or screenPosition with numbers worked out by hand, on a
 * screen of 1280 x 720 unless a test changes it. Some values are read back directly after a write,
 * while changes of anchors or screen size are given a Step first.
 */
#include <vector>

#include "UiFixture.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::RectTransform;

// Compares with a small tolerance, since the rectangle is the result of several float additions
// and scalings.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOthers) {
    // A panel stretched over a 400 x 300 parent at (100, 50); each edge set on its own.
    RectTransform* parent = Box("Parent", nullptr, Vec2(100.0f, 50.0f), Vec2(400.0f, 300.0f), false);
    struct Case {
        const char* what;
        float left, right, bottom, top;  // insets from the parent's edges
        Rect screen;
    };
    // Insets are taken off the parent's rectangle. With left 50 and right 250, x is 100 + 50 = 150
    // and the width 400 - 50 - 250 = 100.
    const Case cases[] = {
        {"no insets", 0, 0, 0, 0, Rect(100, 50, 400, 300)},
        {"left 50", 50, 0, 0, 0, Rect(150, 50, 350, 300)},
        {"right 250", 0, 250, 0, 0, Rect(100, 50, 150, 300)},
        {"left 50 right 250", 50, 250, 0, 0, Rect(150, 50, 100, 300)},
        {"bottom 20 top 30", 0, 0, 20, 30, Rect(100, 70, 400, 250)},
    };
    for (const Case& c : cases) {
        // The same insets must give the same rectangle whatever the pivot, so each case runs with
        // a centred and a top left one.
        for (Vec2 pivot : {Vec2(0.5f), Vec2(0.0f, 1.0f)}) {
            RectTransform* rt = Box("Panel", &parent->transform(), Vec2(0.0f), Vec2(0.0f), false);
            rt->Stretch();
            rt->pivot = pivot;
            // Each call hands the current value of the other axis back in, so it moves a single
            // edge.
            rt->SetOffsetMin(Vec2(c.left, rt->offsetMin().y));  // left inset = offsetMin.x
            rt->SetOffsetMax(Vec2(-c.right, rt->offsetMax().y));  // right inset stored negated
            rt->SetOffsetMin(Vec2(rt->offsetMin().x, c.bottom));
            rt->SetOffsetMax(Vec2(rt->offsetMax().x, -c.top));
            ExpectRect(rt->screenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height, c.what);
            // Read after bottom and top were set too, so this also shows that those calls left the
            // side insets alone.
            EXPECT_NEAR(rt->offsetMin().x, c.left, 1e-4f) << c.what;
            EXPECT_NEAR(rt->offsetMax().x, -c.right, 1e-4f) << c.what;
            world.Destroy(rt->gameObject());
        }
    }
}

TEST_F(RectTransformTest, AnchoredYAndHeightPlaceAnElementInsideItsAnchors) {
    RectTransform* rt = Box("Chat", nullptr, Vec2(0.0f), Vec2(0.0f), false);
    rt->anchorMin = Vec2(0.0f, 0.0f);
    rt->anchorMax = Vec2(1.0f, 0.0f);  // stretched along the bottom of the screen
    // The anchors meet on the y axis, so there the height is sizeDelta.y itself. With the pivot at
    // the bottom, the element grows upwards from y 130 to 430.
    rt->pivot = Vec2(0.5f, 0.0f);
    rt->SetOffsetMin(Vec2(50.0f, rt->offsetMin().y));
    rt->SetOffsetMax(Vec2(-250.0f, rt->offsetMax().y));
    rt->SetAnchoredPosition(Vec2(rt->anchoredPosition().x, 130.0f));  // as SetAnchoredY does
    rt->sizeDelta.y = 300.0f;
    ExpectRect(rt->screenRect(), 50.0f, 130.0f, 1280.0f - 300.0f, 300.0f, "chat view");
    EXPECT_NEAR(rt->offsetMin().x, 50.0f, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, -250.0f, 1e-4f);
}

TEST_F(RectTransformTest, ScreenRectFollowsTheParentChainAndCanvasScale) {
    engine::Canvas* big = MakeCanvas("Scaled", 1, 2.0f);
    Step();
    EXPECT_FLOAT_EQ(big->scaleFactor(), 2.0f);
    // 1280 x 720 pixels at 2 pixels per unit.
    EXPECT_EQ(big->size(), Vec2(640.0f, 360.0f));
    RectTransform* outer = engine::RectTransform::Create(world, "Outer", &big->transform());
    outer->Place(Vec2(1.0f, 1.0f), Vec2(-10.0f, -10.0f), Vec2(100.0f, 50.0f));  // top-right corner, inset 10
    RectTransform* inner = engine::RectTransform::Create(world, "Inner", &outer->transform());
    inner->Stretch();
    // Moves only the lower left corner, to (540, 310) in canvas units, which is pixel (1080, 620).
    // The upper right corner stays on that of outer.
    inner->SetOffsetMin(Vec2(10.0f, 10.0f));
    // Outer spans canvas units (530, 300)-(630, 350), so pixels (1060, 600)-(1260, 700).
    ExpectRect(outer->screenRect(), 1060.0f, 600.0f, 200.0f, 100.0f, "outer");
    ExpectRect(inner->screenRect(), 1080.0f, 620.0f, 180.0f, 80.0f, "inner");
    EXPECT_TRUE(inner->ContainsScreenPoint(Vec2(1100.0f, 650.0f)));
    // x 1070 is inside outer, which starts at 1060, but left of inner.
    EXPECT_FALSE(inner->ContainsScreenPoint(Vec2(1070.0f, 650.0f)));
    // Scaled to nothing, it holds no point at all.
    inner->transform().SetLocalScale(Vec3(0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(inner->ContainsScreenPoint(inner->screenPosition()));
}

TEST_F(RectTransformTest, TransformMovesAreTakenBackIntoTheLayout) {
    // The weapon centres its crosshair through the Transform, in screen pixels.
    RectTransform* cross = Box("Crosshair", nullptr, Vec2(0.0f), Vec2(40.0f, 40.0f), false);
    // The screen centre is (640, 360), so the offset (100, -50) puts it at (740, 310).
    cross->Place(Vec2(0.5f), Vec2(100.0f, -50.0f), Vec2(40.0f, 40.0f));
    Step();
    EXPECT_EQ(cross->screenPosition(), Vec2(740.0f, 310.0f));
    cross->transform().SetPosition(Vec3(640.0f, 360.0f, 0.0f));
    // Two frames, so that a layout pass that put the old anchored position back would show up.
    Step(2);
    EXPECT_EQ(cross->screenPosition(), Vec2(640.0f, 360.0f));
    EXPECT_EQ(cross->anchoredPosition(), Vec2(0.0f, 0.0f));
    // A later anchored move shows in the Transform at once.
    cross->SetAnchoredPosition(Vec2(20.0f, 0.0f));
    EXPECT_EQ(cross->transform().position(), Vec3(660.0f, 360.0f, 0.0f));
    // Moved back through the Transform to where it was before: the Transform wins.
    cross->transform().SetPosition(Vec3(640.0f, 360.0f, 0.0f));
    // Read before any Step, so the getter itself has to notice the move made through the
    // Transform.
    EXPECT_EQ(cross->anchoredPosition(), Vec2(0.0f, 0.0f));
    Step();
    EXPECT_EQ(cross->screenPosition(), Vec2(640.0f, 360.0f));
    // A change of anchors reaches the Transform at the next layout.
    cross->anchorMin = cross->anchorMax = Vec2(0.0f);
    Step();
    EXPECT_EQ(cross->screenPosition(), Vec2(0.0f, 0.0f));
}

// Notes the canvas's change count during LateUpdate, which lets the test tell a change made known
// before that point from one made known later in the same frame. The canvas must be set before the
// first frame, as LateUpdate uses it unchecked.
class SizeProbe final : public engine::Behaviour {
public:
    engine::Canvas* canvas = nullptr;
    int seenInLateUpdate = -1;
    void LateUpdate() override { seenInLateUpdate = canvas->sizeChangeCount(); }
};

TEST_F(RectTransformTest, CanvasFollowsTheScreenAndReportsAChangeAtTheEndOfTheFrame) {
    int calls = 0;
    Vec2 sizeAtCall(0.0f);
    auto* probe = world.CreateObject("Probe")->AddComponent<SizeProbe>();
    probe->canvas = canvas;
    canvas->AddSizeChangedListener(probe, [&] {
        calls++;
        sizeAtCall = canvas->size();
    });
    RectTransform* full = Box("Full", nullptr, Vec2(0.0f), Vec2(0.0f), false);
    full->Stretch();
    Step(2);
    // The first layout of the canvas does not count as a change.
    EXPECT_EQ(calls, 0);

    world.screen.width = 1000;
    world.screen.height = 500;
    Step();
    EXPECT_EQ(probe->seenInLateUpdate, 0) << "not before the end of the frame";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sizeAtCall, Vec2(1000.0f, 500.0f));
    ExpectRect(full->screenRect(), 0.0f, 0.0f, 1000.0f, 500.0f, "stretched element");
    Step(2);
    EXPECT_EQ(calls, 1) << "once per change";

    // A canvas that scales with the screen against its reference resolution.
    canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    // The screen is 1000 x 500, half the reference on both axes, so the factor is 0.5 whichever
    // axis is used.
    canvas->referenceResolution = Vec2(2000.0f, 1000.0f);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), Vec2(2000.0f, 1000.0f));
    // The screen kept its pixels, but the size in canvas units went from 1000 x 500 to 2000 x
    // 1000, and that counts as a change.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace uitest
