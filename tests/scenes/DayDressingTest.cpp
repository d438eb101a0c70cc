// The day scene's dressing as the game builds it: an authored day sky,
// refreshed when the day begins, and dead bodies lying in one of their poses
// and clothes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../data/DataTestSupport.h"
#include "data/DataController.h"
#include "data/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/media/Sky.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "level/LoadingController.h"
#include "level/RandomDeadBody.h"
#include "level/RandomSky.h"
#include "scenes/Scenes.h"

namespace Quellmarch::testing {
namespace {

TEST(DayDressing, TheSkyIsAnAuthoredOneAndBodiesLieInTheirPosesAndClothes) {
    ScratchRun run;
    std::set<std::string> skies, poses, clothes;
    for (uint64_t seed : {3u, 11u, 29u, 57u}) {
        engine::World world(seed);
        run.Use(world);  // never the player's own folders
        Scenes::SceneSetup setup;
        setup.assetDir = Scenes::DefaultAssetDir();
        Scenes::RegisterAll(world, setup);
        ASSERT_TRUE(world.LoadScene(Scenes::kStart));
        // Straight to the day, as --day does; the start scene settles its quality first.
        Controllers::LoadingController::Instance(world)->gameObject()->SetActive(false);
        for (int f = 0; f < 3; ++f) world.Step(1.0f / 60.0f);
        Controllers::DataController::Instance(world)->selectedLevel = 9;
        // The day begins at the stored quality, once its city stands.
        SettingsStore::SetInt(world, SettingKey::ManualQualitySwitcherValue, 3);
        world.LoadScene(Scenes::kDay);
        for (int f = 0; f < 50; ++f) world.Step(1.0f / 60.0f);

        auto* sky = world.FindObjectOfType<RandomSky>();
        ASSERT_NE(sky, nullptr) << "seed " << seed;
        EXPECT_EQ(sky->skies.size(), 3u);
        engine::Sky* s = sky->sky.Get();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->skyMaterial, nullptr);
        skies.insert(s->skyMaterial->name);
        EXPECT_EQ(s->skyMaterial->name.rfind("Sky_", 0), 0u) << s->skyMaterial->name;
        EXPECT_EQ(s->skyMaterial->GetFloat("_EnableCloudsRotation"), 1.0f) << "refreshed at quality 3 when the day began";
        EXPECT_EQ(s->timeOfDay, 0.0f);

        int bodies = 0;
        for (RandomDeadBody* body : world.FindObjectsOfType<RandomDeadBody>()) {
            bodies++;
            ASSERT_EQ(body->skins.size(), 1u);
            EXPECT_GE(body->skins[0].skins.size(), 3u);
            EXPECT_GE(body->skins[0].colors.size(), 3u);
            int shown = 0;
            for (const auto& variant : body->skins[0].skins) {
                engine::GameObject* v = variant.Get();
                ASSERT_NE(v, nullptr);
                if (!v->activeSelf()) continue;
                shown++;
                poses.insert(v->name());
                auto* mesh = v->GetComponent<engine::SkinnedMeshRenderer>();
                ASSERT_NE(mesh, nullptr) << "a skinned body";
                EXPECT_GE(mesh->bones().size(), 5u);
                clothes.insert(mesh->sharedMaterial()->name);
            }
            EXPECT_EQ(shown, 1) << "one pose at a time";
        }
        EXPECT_GT(bodies, 0) << "seed " << seed;
    }
    EXPECT_GE(skies.size(), 2u) << "the sky varies";
    EXPECT_EQ(poses.size(), 3u);
    EXPECT_EQ(clothes.size(), 3u);
    for (const std::string& c : clothes) EXPECT_EQ(c.rfind("DeadBody_Cloth_", 0), 0u) << c;
}

}  // namespace
}  // namespace Quellmarch::testing
