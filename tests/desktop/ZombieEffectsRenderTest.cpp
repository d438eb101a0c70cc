// Runs under a virtual X server: a row of zombies, each under one status
// effect in the particle it wears, drawn and kept as a picture
// (zombie_effects.png in the build folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/Zombie.h"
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
#include "scenes/ZombieTemplate.h"

using Character_Controller::ArtilleryProjectileEffect;
using Character_Controller::ProjectileEffectKind;

TEST(ZombieEffectsRender, EachZombieWearsItsEffect) {
    // The figures are the picture's width and height, which are read back as kW and kH below, and
    // a third number that the stage takes for itself.
    qmtest::RenderStage stage(960, 400, 23);
    std::string error;
    ASSERT_TRUE(stage.Open(engine::Vec3(0.0f, 1.8f, -2.2f), engine::Vec3(0.0f, 1.2f, 3.0f), &error)) << error;
    const int kW = stage.kW, kH = stage.kH;
    engine::World& w = stage.w;
    desktop::GlRenderer& gl = stage.gl;
    const auto& content = stage.content;
    Quellmarch::Scenes::TemplateLibrary& library = *stage.library;

    struct Worn {
        ProjectileEffectKind kind;
        const char* particle;
    };
    const Worn worn[] = {{ProjectileEffectKind::Burn, "BurnOnEnemy"},       {ProjectileEffectKind::Stune, "StunOnEnemy"},
                         {ProjectileEffectKind::Freeze, "FreezeOnEnemy"},   {ProjectileEffectKind::LockChains, "LockChainsOnEnemy"},
                         {ProjectileEffectKind::Poison, "PoisonOnEnemy"},   {ProjectileEffectKind::Rave, "RaveOnEnemy"},
                         {ProjectileEffectKind::Electric, "ElectricOnEnemy"}, {ProjectileEffectKind::Bleeding, "BleedingOnEnemy"}};
    const engine::Template zombieTemplate = Quellmarch::Scenes::ZombieTemplate(library, std::string(QM_ASSET_DIR) + "/animation");
    // One copy of the first zombie kind is shared by the whole row, so the zombies differ in their
    // effect and place alone.
    auto kind = std::make_shared<Character_Controller::ZombieScriptable>(content->characters.zombies().front());
    std::vector<engine::Handle<Character_Controller::Zombie>> zombies;
    for (size_t i = 0; i < std::size(worn); ++i) {
        // Places are 1.5 apart and centred on the camera's x of 0: the first stands at -5.25 and
        // the eighth at -5.25 + 1.5 * 7 = 5.25. A longer table would push the row off centre
        // unless the start moves too.
        const float x = -5.25f + 1.5f * static_cast<float>(i);
        engine::GameObject* o = w.Instantiate(zombieTemplate, engine::Vec3(x, 0.0f, 3.0f), engine::Euler(0.0f, 180.0f, 0.0f));
        ASSERT_NE(o, nullptr);
        auto* z = o->GetComponent<Character_Controller::Zombie>();
        // The kind has to be in place before the first Step below, since Instantiate knows nothing
        // of it.
        z->zombieScriptable = kind;
        zombies.emplace_back(z);
    }
    // One frame runs before the effects, so they land on zombies that have already been stepped
    // with their kind set.
    w.Step(1.0f / 60.0f);
    for (size_t i = 0; i < std::size(worn); ++i) {
        ArtilleryProjectileEffect e;
        e.projectileEffect = worn[i].kind;
        // Thirty seconds far outlasts the 50 frames stepped below, about 0.83 s, so no effect runs
        // out before the picture is taken.
        e.effectDuration = 30.0f;
        e.effectDurationTimeSpent = ArtilleryProjectileEffect::kNotStarted;
        e.effectEnemyParticle = library.Get(worn[i].particle);
        // An unknown particle name stops the test here and prints the name, instead of leaving a
        // bare zombie in the picture.
        ASSERT_TRUE(e.effectEnemyParticle) << worn[i].particle;
        zombies[i]->ApplyEffect(e);
        // Read with no Step in between: the effect counts as present as soon as ApplyEffect
        // returns.
        EXPECT_TRUE(zombies[i]->HasEffect(e)) << worn[i].particle;
    }
    // The particles need time to come out and spread before the frame is drawn.
    for (int i = 0; i < 50; ++i) w.Step(1.0f / 60.0f);

    // The order matters: the scene is drawn, finished and the frame ended before its pixels are
    // read back.
    desktop::DrawScene(gl, w, kW, kH);
    gl.FinishScene();
    gl.EndFrame();
    int pw = 0, ph = 0;
    std::vector<uint8_t> px = gl.ReadPixels(pw, ph);
    ASSERT_TRUE(desktop::WritePng("zombie_effects.png", pw, ph, px, &error)) << error;
    int bright = 0;
    // Pixels are four bytes each, and the i + 3 bound keeps the loop off an empty or cut-short
    // buffer. One channel above 200 is enough to count, so a pure red or blue particle counts as
    // well as a white one.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (px[i] > 200 || px[i + 1] > 200 || px[i + 2] > 200) ++bright;
    // The count is taken over the whole picture; the effects one by one are checked by HasEffect
    // above.
    EXPECT_GT(bright, 200) << "particles drawn";
}
