// Runs under a virtual X server: a barrel chain set off in front of the
// camera, drawn and kept as a picture (blast.png in the build folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "RenderStage.h"
#include "desktop/GlRenderer.h"
#include "desktop/Png.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"

TEST(BlastRender, BarrelChainDrawsFireOverTheGround) {
    qmtest::RenderStage stage(640, 360, 21);
    std::string error;
    ASSERT_TRUE(stage.Open(engine::Vec3(0.0f, 3.0f, -7.0f), engine::Vec3(0.0f, 0.8f, 4.0f), &error)) << error;
    const int kW = stage.kW, kH = stage.kH;
    engine::World& w = stage.w;
    desktop::GlRenderer& gl = stage.gl;
    Quellmarch::Scenes::TemplateLibrary& library = *stage.library;

    std::vector<engine::Handle<engine::GameObject>> barrels;
    for (float x : {-3.0f, -1.0f, 1.5f, 3.5f})
        barrels.emplace_back(w.Instantiate(library.Get("ExplosiveBarrel"), engine::Vec3(x, 0.5f, 4.0f), engine::Identity()));
    w.Instantiate(library.Get("GasTank"), engine::Vec3(0.0f, 0.6f, 7.0f), engine::Identity());
    w.Step(1.0f / 60.0f);
    barrels[0]->GetComponent<ExplosiveBarrelScript>()->TakeHit(1, nullptr, engine::Vec3(0.0f), 0.0f, engine::Vec3(0.0f));
    // Until the chain has reached the second barrel, and a moment more.
    int frames = 0;
    while (barrels[1] && frames < 120) {
        w.Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(barrels[0]);
    EXPECT_FALSE(barrels[1]);
    for (int i = 0; i < 4; ++i) w.Step(1.0f / 60.0f);

    desktop::DrawScene(gl, w, kW, kH);
    gl.FinishScene();
    gl.EndFrame();
    int pw = 0, ph = 0;
    std::vector<uint8_t> px = gl.ReadPixels(pw, ph);
    ASSERT_TRUE(desktop::WritePng("blast.png", pw, ph, px, &error)) << error;
    // Fire: bright, red over blue.
    int fire = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (px[i] > 200 && px[i + 1] > 60 && px[i + 2] < 90) ++fire;
    EXPECT_GT(fire, 200) << "fire pixels";
}
