#include <string>

#include "UiFixture.h"
#include "engine/ui/Crosshair.h"
#include "engine/ui/DamageNumber.h"
#include "engine/ui/DamageNumberSpawner.h"
#include "engine/ui/IndicatorRenderer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WorldSpaceBar.h"

namespace uitest {
namespace {

using engine::IndicatorRenderer;

class WorldElementsTest : public UiFixture {
protected:
    TestCamera* camera = nullptr;  // at the origin, looking along +Z
    WorldElementsTest() {
        camera = world.CreateObject("Camera")->AddComponent<TestCamera>();
        world.SetMainCamera(camera);
    }
};

TEST(IndicatorPlacement, OnScreenBoxOrArrowAtTheEdge) {
    const Vec2 screen(1280.0f, 720.0f);
    struct Case {
        const char* what;
        Vec3 point;  // as the camera projects it
        bool onScreen;
        Vec2 at;
        float angle;
    };
    const Case cases[] = {
        {"centre", Vec3(640, 360, 10), true, Vec2(640, 360), 0},
        {"corner inside", Vec3(0, 720, 10), true, Vec2(0, 720), 0},
        {"far right", Vec3(3000, 360, 10), false, Vec2(1230, 360), 0},
        {"above", Vec3(640, 5000, 10), false, Vec2(640, 670), 90},
        {"down left", Vec3(-360, -640, 10), false, Vec2(640 - 310, 50), -135},
        {"behind, right of centre", Vec3(700, 360, -5), false, Vec2(50, 360), 180},  // mirrored
        {"straight behind", Vec3(640, 360, -5), false, Vec2(640, 50), -90},
    };
    for (const Case& c : cases) {
        IndicatorRenderer::Mark m = IndicatorRenderer::Place(c.point, screen, 50.0f);
        EXPECT_EQ(m.onScreen, c.onScreen) << c.what;
        EXPECT_NEAR(m.screenPosition.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(m.screenPosition.y, c.at.y, 1e-3f) << c.what;
        if (!c.onScreen) {
            EXPECT_NEAR(m.angle, c.angle, 1e-3f) << c.what;
        }
    }
}

TEST_F(WorldElementsTest, IndicatorRendererMarksTargetsThroughTheMainCamera) {
    auto* layer = engine::RectTransform::Create(world, "Indicators", &canvas->transform());
    layer->Stretch();
    auto* renderer = layer->gameObject()->AddComponent<IndicatorRenderer>();
    auto* zombie = world.CreateObject("Zombie");
    zombie->transform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
    auto* indicator = zombie->AddComponent<engine::TargetIndicator>();
    Step();
    ASSERT_EQ(renderer->marks().size(), 1u);
    EXPECT_TRUE(renderer->marks()[0].onScreen);
    engine::GameObject* view = renderer->marks()[0].view.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::Image>()->sprite, "indicator_box");
    EXPECT_EQ(view->GetComponent<engine::RectTransform>()->screenPosition(), Vec2(640.0f, 360.0f));

    zombie->transform().SetPosition(Vec3(100.0f, 0.0f, 10.0f));  // far to the right
    Step();
    ASSERT_EQ(renderer->marks().size(), 1u);
    EXPECT_FALSE(renderer->marks()[0].onScreen);
    EXPECT_EQ(view->GetComponent<engine::Image>()->sprite, "indicator_arrow");
    EXPECT_NEAR(view->GetComponent<engine::RectTransform>()->screenPosition().x, 1230.0f, 1e-3f);

    indicator->showOffScreen = false;  // an indicator that only shows on screen
    Step();
    EXPECT_TRUE(renderer->marks().empty());
    EXPECT_FALSE(view->activeSelf());

    indicator->showOffScreen = true;
    auto* other = engine::RectTransform::Create(world, "Other", &canvas->transform())
                      ->gameObject()
                      ->AddComponent<IndicatorRenderer>();
    indicator->AddRenderer(other);  // now only there
    Step();
    EXPECT_TRUE(renderer->marks().empty());
    EXPECT_EQ(other->marks().size(), 1u);

    indicator->SetEnabled(false);  // at death
    Step();
    EXPECT_TRUE(other->marks().empty());
}

TEST_F(WorldElementsTest, DamageNumberRisesFadesAndGoes) {
    auto* spawner = world.CreateObject("Zombie")->AddComponent<engine::DamageNumberSpawner>();
    spawner->lifetime = 1.0f;
    spawner->riseDistance = 1.0f;
    engine::GameObject* n = spawner->Spawn(Vec3(0.0f, 1.5f, 10.0f), 12.0f);
    engine::GameObject* word = spawner->Spawn(Vec3(2.0f, 1.5f, 10.0f), std::string("Head shoot"));
    EXPECT_EQ(n->GetComponent<engine::Text>()->text, "12");
    EXPECT_EQ(word->GetComponent<engine::Text>()->text, "Head shoot");
    EXPECT_EQ(spawner->Spawn(Vec3(0.0f), 12.5f)->GetComponent<engine::Text>()->text, "12.5");
    EXPECT_EQ(spawner->liveCount(), 3);

    Step(4);  // half its life
    engine::Handle<engine::GameObject> h(n);
    EXPECT_GT(n->transform().position().y, 1.5f + 0.5f);
    EXPECT_LT(n->transform().position().y, 1.5f + 1.0f);
    EXPECT_NEAR(n->GetComponent<engine::Text>()->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(engine::Forward(n->transform().rotation()), engine::Forward(camera->viewRotation()))
        << "faces the screen";

    world.time.timeScale = 0.0f;  // paused: it waits
    Step(20);
    EXPECT_TRUE(h.Get());
    world.time.timeScale = 1.0f;
    Step(5);
    EXPECT_FALSE(h.Get());
    EXPECT_EQ(spawner->liveCount(), 0);
}

TEST_F(WorldElementsTest, WorldBarFollowsItsTargetAndFacesTheCamera) {
    auto* zombie = world.CreateObject("Zombie");
    engine::Canvas* barCanvas = engine::Canvas::Create(world, "HealthBar", engine::Canvas::RenderMode::WorldSpace);
    auto* bar = barCanvas->gameObject()->AddComponent<engine::WorldSpaceBar>();
    bar->target.Reset(zombie);
    bar->offset = Vec3(0.0f, 2.1f, 0.0f);
    auto* slider = engine::RectTransform::Create(world, "Slider", &barCanvas->transform())
                       ->gameObject()
                       ->AddComponent<engine::Slider>();
    EXPECT_EQ(bar->slider(), slider);
    camera->transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));

    zombie->transform().SetPosition(Vec3(3.0f, 0.0f, 8.0f));
    Step();
    EXPECT_EQ(barCanvas->transform().position(), Vec3(3.0f, 2.1f, 8.0f));
    Vec3 f = engine::Forward(barCanvas->transform().rotation());
    Vec3 cf = engine::Forward(camera->viewRotation());
    EXPECT_NEAR(engine::Distance(f, cf), 0.0f, 1e-5f);
    EXPECT_TRUE(engine::UiInput::Get(world).WorldCanvases().size() == 1u);
    EXPECT_TRUE(engine::UiInput::Get(world).Raycast(barCanvas->rectTransform()->screenPosition()) == nullptr)
        << "world canvases take no pointer";
}

TEST_F(WorldElementsTest, CrosshairDrawsItsGapAroundItsScreenPoint) {
    auto* rt = Box("Crosshair", nullptr, Vec2(0.0f), Vec2(40.0f), false);
    rt->Place(Vec2(0.5f), Vec2(0.0f), Vec2(40.0f));
    auto* cross = rt->gameObject()->AddComponent<engine::Crosshair>();
    cross->lineLength = 10.0f;
    cross->lineWidth = 2.0f;
    cross->MarkDrawn();
    cross->SetGap(15);
    EXPECT_EQ(cross->gap(), 15);
    EXPECT_TRUE(cross->needsRedraw());
    EXPECT_EQ(cross->redrawCount(), 1u);
    EXPECT_EQ(cross->screenPosition(), Vec2(640.0f, 360.0f));
    auto lines = cross->Lines();
    EXPECT_EQ(lines[0], engine::Rect(639.0f, 375.0f, 2.0f, 10.0f));  // upper
    EXPECT_EQ(lines[1], engine::Rect(639.0f, 335.0f, 2.0f, 10.0f));  // lower
    EXPECT_EQ(lines[2], engine::Rect(615.0f, 359.0f, 10.0f, 2.0f));  // left
    EXPECT_EQ(lines[3], engine::Rect(655.0f, 359.0f, 10.0f, 2.0f));  // right
    cross->SetGap(10, /*redraw=*/false);
    EXPECT_EQ(cross->redrawCount(), 1u);

    // On the weapon, pointing at its image on the canvas.
    auto* onWeapon = world.CreateObject("Rifle")->AddComponent<engine::Crosshair>();
    auto* image = Box("CrosshairImage", nullptr, Vec2(100.0f, 200.0f), Vec2(40.0f))->gameObject();
    onWeapon->image.Reset(image->GetComponent<engine::Image>());
    EXPECT_EQ(onWeapon->imageRect(), image->GetComponent<engine::RectTransform>());
    image->transform().SetPosition(Vec3(640.0f, 360.0f, 0.0f));  // centred through the Transform
    EXPECT_EQ(onWeapon->screenPosition(), Vec2(640.0f, 360.0f));
}

TEST_F(WorldElementsTest, TweenPlaysByWorldTimeAndCompletesAtOnce) {
    auto* rt = Box("Title", nullptr, Vec2(0.0f), Vec2(100.0f));
    rt->gameObject()->SetActive(false);
    world.BeginBuild();
    auto* tween = rt->gameObject()->AddComponent<engine::Tween>();
    tween->property = engine::Tween::Property::Scale;
    tween->from = Vec3(0.0f);
    tween->to = Vec3(2.0f);
    tween->duration = 0.5f;
    tween->ease = engine::Ease::Linear;
    world.EndBuild();
    int completed = 0;
    tween->onComplete.AddListener([&] { completed++; });

    rt->gameObject()->SetActive(true);  // the view is shown: it plays from the start
    EXPECT_EQ(rt->transform().localScale(), Vec3(0.0f));
    Step(2);
    EXPECT_EQ(rt->transform().localScale(), Vec3(1.0f));
    tween->CompleteNow();
    EXPECT_EQ(rt->transform().localScale(), Vec3(2.0f));
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(completed, 1);
    Step(4);
    EXPECT_EQ(rt->transform().localScale(), Vec3(2.0f));
    EXPECT_EQ(completed, 1);

    tween->property = engine::Tween::Property::Alpha;
    tween->from = Vec3(1.0f);
    tween->to = Vec3(0.0f);
    tween->Play();
    Step(4);
    EXPECT_FLOAT_EQ(rt->GetComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_EQ(completed, 2);
}

TEST(Outline, FrontAndBackSettingsAreWhatTheRendererDraws) {
    engine::World world;
    auto* outline = world.CreateObject("Barrel")->AddComponent<engine::Outline>();
    outline->front = {false, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)};
    outline->back = {true, engine::Color(0.1f, 0.0f, 0.0f, 0.5882353f)};
    EXPECT_FALSE(outline->DrawsFront());
    EXPECT_TRUE(outline->DrawsBack());
    outline->SetEnabled(false);
    EXPECT_FALSE(outline->DrawsBack());
    EXPECT_TRUE(outline->back.enabled) << "the settings stay as set";
}

}  // namespace
}  // namespace uitest
