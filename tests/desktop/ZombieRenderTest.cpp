// Runs under a virtual X server: a row of zombies of different kinds from
// the day's template, one without its left arm, drawn and kept as a picture
// (zombies.png in the build folder).
#include <gtest/gtest.h>

#include <memory>

#include "combat/definitions/CharacterLibrary.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/Zombie.h"
#include "RenderStage.h"
#include "desktop/GlRenderer.h"
#include "desktop/Png.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/ZombieTemplate.h"

TEST(ZombieRender, KindsStandInTheirSkinsAndACutArmIsGone) {
    qmtest::RenderStage stage(640, 360, 5);
    std::string error;
    ASSERT_TRUE(stage.Open(engine::Vec3(0.0f, 1.6f, -4.5f), engine::Vec3(0.0f, 1.0f, 2.0f), &error)) << error;
    const int kW = stage.kW, kH = stage.kH;
    engine::World& w = stage.w;
    desktop::GlRenderer& gl = stage.gl;
    const auto& content = stage.content;
    Quellmarch::Scenes::TemplateLibrary& library = *stage.library;

    engine::Template tpl = Quellmarch::Scenes::ZombieTemplate(library, std::string(QM_ASSET_DIR) + "/animation");
    const char* kinds[] = {"walker", "medic", "bomber", "spitter", "hulk"};
    std::vector<Character_Controller::Zombie*> row;
    for (int i = 0; i < 5; ++i) {
        // The five stand 1.5 apart from x -3 to x 3, centred on the camera, and the half turn
        // about y points them back towards it at z -4.5.
        engine::GameObject* o = w.Instantiate(tpl, engine::Vec3(-3.0f + 1.5f * static_cast<float>(i), 0.0f, 2.0f),
                                              engine::Euler(0.0f, 180.0f, 0.0f));
        auto* z = o->GetComponent<Character_Controller::Zombie>();
        const auto* kind = content->characters.FindZombie(kinds[i]);
        // A name the library does not know gives null, which must stop the test before the pointer
        // is wrapped below.
        ASSERT_NE(kind, nullptr) << kinds[i];
        // This shared pointer points at the kind but shares ownership of the whole content, so
        // nothing is copied and the library stays alive for as long as a zombie holds one of its
        // kinds.
        z->zombieScriptable = std::shared_ptr<const Character_Controller::ZombieScriptable>(content, kind);
        row.push_back(z);
    }
    // A few frames pass before the hit, so it meets a zombie that is already running.
    for (int i = 0; i < 3; ++i) w.Step(1.0f / 60.0f);
    // The path is followed name by name from the walker's own transform, so a renamed or moved
    // bone gives null and fails the next check.
    engine::Transform* arm = row[0]->transform().Find("Root/Hips/Spine_01/Spine_02/Spine_03/Shoulder_L");
    ASSERT_NE(arm, nullptr);
    // The shoulder's own collider and position go with the hit, which ties it to that limb. The
    // check after it runs with no Step between, so the arm has to come off within the call.
    row[0]->TakeHit(1, arm->gameObject()->GetComponent<engine::Collider>(), engine::Vec3(1.0f, 0.0f, 0.0f), 1.0f,
                    arm->position());
    EXPECT_FALSE(arm->gameObject()->activeInHierarchy()) << "the arm came off";
    // A third of a second more, so the picture shows the row after the cut and not in the same
    // instant.
    for (int i = 0; i < 20; ++i) w.Step(1.0f / 60.0f);

    desktop::DrawScene(gl, w, kW, kH);
    gl.FinishScene();
    gl.EndFrame();
    int pw = 0, ph = 0;
    std::vector<uint8_t> px = gl.ReadPixels(pw, ph);
    ASSERT_TRUE(desktop::WritePng("zombies.png", pw, ph, px, &error)) << error;
    // The row stands over the grey ground: plenty of pixels that are not it.
    int figure = 0;
    // Grey has channels close together, so a pixel counts when red and green, or green and blue,
    // differ by more than 25. For example 120, 118, 115 gives gaps of 2 and 3 and is skipped,
    // while 140, 90, 60 gives 50 and 30 and counts.
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const int r = px[i], g = px[i + 1], b = px[i + 2];
        if (std::abs(r - g) > 25 || std::abs(g - b) > 25) ++figure;
    }
    // The picture holds 640 * 360 = 230400 pixels, so the bar is under one percent of them.
    EXPECT_GT(figure, 2000) << "coloured figures";
}
