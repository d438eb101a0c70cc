/*
 * Builds the loading screen in a two-scene world and follows it from the start scene into the home
 * scene, where the same controller must survive, be the instance found and be hidden.
 */
#include "scenes/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/LoadingController.h"

namespace Quellmarch::Scenes {
namespace {

TEST(LoadingScreen, StartSceneScreenCarriesTheGameHomeAndHides) {
    engine::Log::SetStderr(false);
    engine::World world(3);
    Controllers::LoadingController* built = nullptr;
    // The builder's result is captured by reference, so built stays null until scene 0 is loaded.
    world.RegisterScene(0, "Start", [&](engine::World& w) { built = BuildLoadingScreen(w); });
    world.RegisterScene(1, "Home", [](engine::World& w) { w.CreateObject("HomeRoot"); });
    world.LoadScene(0);
    ASSERT_NE(built, nullptr);
    auto* slider = built->loadingSlider.Get()->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->maxValue(), 100.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(built->gameObject()->activeSelf());
    EXPECT_EQ(built->loadingProgressText.Get()->text, "30%");
    // The first frame stopped at 30%; these eight further frames must be enough to reach scene 1.
    for (int i = 0; i < 8; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(Controllers::LoadingController::Instance(world), built);
    EXPECT_FALSE(built->gameObject()->activeSelf());
    engine::Log::SetStderr(true);
}

}  // namespace
}  // namespace Quellmarch::Scenes
