#include "UiFixture.h"
#include "engine/ui/TouchPad.h"

namespace uitest {
namespace {

using engine::TouchPad;

class TouchPadTest : public UiFixture {
protected:
    TouchPad* pad = nullptr;
    TouchPadTest() {
        engine::GameObject* o = engine::RectTransform::Create(world, "Look", &canvas->transform())->gameObject();
        world.BeginBuild();
        pad = o->AddComponent<TouchPad>();
        pad->padName = "CameraLook";  // the right half of the screen
        pad->smoothingX = 0.5f;
        pad->smoothingY = 1.0f;
        pad->referenceWidth = 1280.0f;  // with scale 1 on a 1280 wide canvas: values in pixels
        world.EndBuild();
        Step();
    }
    float H() { return TouchPad::GetHorizontal(world, "CameraLook"); }
    float V() { return TouchPad::GetVertical(world, "CameraLook"); }
};

TEST_F(TouchPadTest, UnknownNameReadsUntouchedAndZero) {
    EXPECT_FALSE(TouchPad::IsTouching(world, "Nothing"));
    EXPECT_EQ(TouchPad::GetHorizontal(world, "Nothing"), 0.0f);
    EXPECT_EQ(TouchPad::GetVertical(world, "Nothing"), 0.0f);
    EXPECT_EQ(TouchPad::Find(world, "CameraLook"), pad);
}

TEST_F(TouchPadTest, ValueFollowsTheFingerAndDecaysBySmoothing) {
    input().Press(2, Vec2(200.0f, 300.0f));  // left half: not the pad's
    Step();
    EXPECT_FALSE(TouchPad::IsTouching(world, "CameraLook"));

    input().Press(0, Vec2(1000.0f, 300.0f));
    Step();
    EXPECT_TRUE(TouchPad::IsTouching(world, "CameraLook"));
    EXPECT_EQ(pad->fingerId(), 0);
    EXPECT_EQ(H(), 0.0f);

    input().Move(0, Vec2(1040.0f, 290.0f));
    input().Move(2, Vec2(900.0f, 290.0f));  // another finger wandering in changes nothing
    Step();
    EXPECT_FLOAT_EQ(H(), 20.0f);  // target 40, half way
    EXPECT_FLOAT_EQ(V(), -10.0f * 1280.0f / 720.0f);  // vertical moves count against the height
    for (float expected : {10.0f, 5.0f, 2.5f}) {
        Step();  // the finger rests: the value halves each frame
        EXPECT_FLOAT_EQ(H(), expected);
        EXPECT_FLOAT_EQ(V(), 0.0f);
    }
    input().Release(0);
    Step();
    EXPECT_FALSE(TouchPad::IsTouching(world, "CameraLook"));
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(TouchPadTest, CanvasResizeLetsGoAtTheEndOfThatFrame) {
    input().Press(0, Vec2(1000.0f, 300.0f));
    Step();
    world.screen.width = 1000;
    input().Move(0, Vec2(1010.0f, 300.0f));
    Step();
    EXPECT_FALSE(pad->isTouching());
    EXPECT_EQ(pad->pixelRect(), engine::Rect(500.0f, 0.0f, 500.0f, 720.0f));
    input().Release(0);
    Step();

    input().Press(1, Vec2(600.0f, 10.0f));  // inside the new area
    Step();
    EXPECT_TRUE(pad->isTouching());
}

TEST_F(TouchPadTest, RegainingFocusLetsGo) {
    input().Press(0, Vec2(1000.0f, 300.0f));
    Step();
    world.SetApplicationFocus(false);
    EXPECT_TRUE(pad->isTouching());
    world.SetApplicationFocus(true);
    EXPECT_FALSE(pad->isTouching());
    input().Move(0, Vec2(1100.0f, 300.0f));
    Step();
    EXPECT_FALSE(pad->isTouching()) << "the finger it let go of does not come back";
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(TouchPadTest, LaterPadOfTheSameNameReplacesTheFirst) {
    auto* second = engine::RectTransform::Create(world, "Look2", &canvas->transform())->gameObject();
    world.BeginBuild();
    TouchPad* other = second->AddComponent<TouchPad>();
    other->padName = "CameraLook";
    other->xPercent = 0.0f;
    world.EndBuild();
    EXPECT_EQ(TouchPad::Find(world, "CameraLook"), other);
    input().Press(0, Vec2(100.0f, 100.0f));
    Step();
    EXPECT_TRUE(TouchPad::IsTouching(world, "CameraLook"));
    world.Destroy(second);
    Step();
    EXPECT_EQ(TouchPad::Find(world, "CameraLook"), nullptr);
}

}  // namespace
}  // namespace uitest
