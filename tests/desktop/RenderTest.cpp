// Runs under a virtual X server: draws small scenes and reads the pixels back.
#include <gtest/gtest.h>

#include "desktop/CanvasRenderer.h"
#include "desktop/GlRenderer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace {

// Opens a fresh hidden 320 x 240 window and renderer for each test. A failed ASSERT in SetUp keeps
// the test body from running, so tests can rely on a working renderer.
struct GlFixture : ::testing::Test {
    desktop::Window window;
    desktop::GlRenderer gl;
    void SetUp() override {
        desktop::WindowConfig c;
        c.width = 320;
        c.height = 240;
        c.hidden = true;
        c.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(c, &error)) << error;
        ASSERT_TRUE(gl.Init(&error)) << error;
    }
    // RGBA of the pixel at (x, y) from the top-left of the last frame.
    std::array<int, 4> Pixel(int x, int y) {
        // ReadPixels fills in the size and returns the whole frame, four bytes a pixel, row by
        // row. Pixel(160, 120) at width 320 starts at byte (120 * 320 + 160) * 4 = 154240.
        int w = 0, h = 0;
        std::vector<uint8_t> px = gl.ReadPixels(w, h);
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

// A red box straight ahead of the main camera, a green one off to its right.
void BuildBoxes(engine::World& w) {
    engine::GameObject* camObj = w.CreateObject("Camera");
    // DrawScene is handed no camera, so the view has to come from the object with this tag.
    camObj->SetTag(engine::Camera::kMainCameraTag);
    camObj->AddComponent<engine::Camera>();
    auto box = [&](engine::Vec3 at, engine::Color c) {
        engine::GameObject* o = w.CreateObject("Box");
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->shape = engine::PrimitiveShape::Box;
        r->material()->SetColor(engine::Material::kMainColor, c);
    };
    // Both boxes stand at depth 5; this one is on the camera's axis and so lands in the middle of
    // the picture.
    box({0, 0, 5}, engine::Color(1, 0, 0));
    box({3, 0, 5}, engine::Color(0, 1, 0));
}

TEST_F(GlFixture, MainCameraSeesBoxesWhereTheyStand) {
    engine::World w;
    w.screen.width = 320;
    w.screen.height = 240;
    BuildBoxes(w);
    w.quality.SetQualityLevel(5);
    w.Step(0.02f);
    desktop::DrawScene(gl, w, 320, 240);
    gl.FinishScene();
    gl.EndFrame();
    auto centre = Pixel(160, 120);
    // Loose bounds, because light changes the exact shade: the main channel must be strong and the
    // other weak.
    EXPECT_GT(centre[0], 120) << "red box in the middle";
    EXPECT_LT(centre[1], 60);
    // +X is to the right on screen in the engine's left-handed frame.
    auto right = Pixel(160 + 110, 120);
    EXPECT_GT(right[1], 120) << "green box to the right";
    EXPECT_LT(right[0], 60);
    auto corner = Pixel(5, 5);
    EXPECT_GT(corner[2], corner[0]) << "sky in the corner";
}

TEST_F(GlFixture, CanvasTextAndRectsDrawOverTheScene) {
    gl.BeginFrame(320, 240, {0, 0, 0, 1}, 1.0f);
    // The scene is closed with FinishScene before flat drawing starts, even when it is empty.
    gl.FinishScene();
    gl.DrawRect(10, 10, 50, 40, {1, 1, 0, 1});  // bottom-left origin
    float w = gl.DrawText(100, 100, "Day 1", 24, {1, 1, 1, 1});
    gl.EndFrame();
    EXPECT_GT(w, 30.0f);
    // Drawing counts y from the bottom and Pixel from the top, so 30 up from the bottom is row
    // 210, inside the rectangle.
    auto rect = Pixel(30, 240 - 30);
    EXPECT_GT(rect[0], 200);
    EXPECT_GT(rect[1], 200);
    EXPECT_LT(rect[2], 50);
}

TEST_F(GlFixture, CanvasImagesAndLabelsDrawWhereTheirRectanglesAre) {
    engine::World w;
    w.screen.width = 320;
    w.screen.height = 240;
    engine::GameObject* co = w.CreateObject("Canvas");
    w.BeginBuild();
    co->AddComponent<engine::RectTransform>();
    auto* canvas = co->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    w.EndBuild();
    auto* panel = engine::RectTransform::Create(w, "Panel", &canvas->transform());
    panel->Place(engine::Vec2(0.0f), {20, 20}, {100, 60});  // lower-left corner and size
    auto* img = panel->gameObject()->AddComponent<engine::Image>();
    img->color = engine::Color(0, 0, 1);
    auto* hidden = engine::RectTransform::Create(w, "Hidden", &canvas->transform());
    hidden->Place(engine::Vec2(0.0f), {200, 20}, {100, 60});
    hidden->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 0, 0);
    hidden->gameObject()->SetActive(false);
    auto* label = engine::RectTransform::Create(w, "Label", &canvas->transform());
    label->Place(engine::Vec2(0.0f), {20, 150}, {280, 60});
    label->gameObject()->AddComponent<engine::Text>()->text = "<#ff0000>DAY</color> 12";
    w.Step(0.02f);
    gl.BeginFrame(320, 240, {0, 0, 0, 1}, 1.0f);
    gl.FinishScene();
    desktop::CanvasStats stats = desktop::DrawCanvases(gl, w);
    gl.EndFrame();
    EXPECT_EQ(stats.images, 1) << "the inactive image is not drawn";
    EXPECT_EQ(stats.texts, 1);
    // The panel spans x 20 to 120 and y 20 to 80, so this is its centre, (70, 50).
    auto inPanel = Pixel(70, 240 - 50);
    EXPECT_GT(inPanel[2], 200);
    // The centre of the hidden image's rectangle; the black background must show there, not its
    // red.
    auto inHidden = Pixel(250, 240 - 50);
    EXPECT_LT(inHidden[0], 30);
    int red = 0;  // the tagged word is drawn red
    // Sweeps the left part of the label: heights 150 to 210 from the bottom are rows 30 to 89. The
    // limit on green keeps white letters from counting as red.
    for (int x = 20; x < 140; ++x)
        for (int y = 240 - 210; y < 240 - 150; ++y)
            if (auto p = Pixel(x, y); p[0] > 150 && p[1] < 80) red++;
    EXPECT_GT(red, 20);
}

TEST_F(GlFixture, LowerQualityDrawsLessFar) {
    engine::World w;
    w.screen.width = 320;
    w.screen.height = 240;
    BuildBoxes(w);
    engine::GameObject* far = w.CreateObject("Far");
    far->transform().SetPosition({0, 0, 200});
    far->AddComponent<engine::MeshRenderer>();
    w.Step(0.02f);
    // The level is changed between two draws with no step, so DrawScene must go by its value at
    // the time of the call.
    w.quality.SetQualityLevel(0);
    desktop::SceneStats low = desktop::DrawScene(gl, w, 320, 240);
    w.quality.SetQualityLevel(5);
    desktop::SceneStats high = desktop::DrawScene(gl, w, 320, 240);
    // The object 200 units away is dropped at level 0 and drawn at level 5, where it makes three
    // with the two boxes.
    EXPECT_EQ(low.culled, 1);
    EXPECT_EQ(high.culled, 0);
    EXPECT_EQ(high.drawn, 3);
}

}  // namespace
