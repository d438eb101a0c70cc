/*
 * Builds a canvas with a background, title, progress bar and percentage label, then adds the
 * controller that drives them and returns it so the caller can use it.
 */
#include "scenes/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/LoadingController.h"
#include "scenes/UiBuild.h"

namespace Quellmarch::Scenes {

Controllers::LoadingController* BuildLoadingScreen(engine::World& world) {
    // Above every scene's canvases, so it covers the change.
    engine::Canvas* canvas = Ui::MakeCanvas(world, "LoadingScreen", 100);
    engine::Transform& root = canvas->transform();
    Ui::MakePanel(world, "Background", root, "ui/loading_background");
    Ui::MakeLabel(world, "Title", root, {0.5f, 0.5f}, {0.0f, 80.0f}, {800.0f, 90.0f}, "QUELLMARCH", 64.0f);
    engine::Slider* bar = Ui::MakeBar(world, "LoadingSlider", root, {0.5f, 0.0f}, {0.0f, 120.0f},
                                      {900.0f, 24.0f}, 100.0f);
    engine::Text* percent =
        Ui::MakeLabel(world, "LoadingProgressText", root, {0.5f, 0.0f}, {0.0f, 70.0f}, {200.0f, 40.0f}, "0%");
    // The controller sits on the canvas object itself, so it shares the lifetime of the screen it
    // updates.
    auto* loading = canvas->gameObject()->AddComponent<Controllers::LoadingController>();
    // The controller takes the bar's game object here but the label's text component below.
    loading->loadingSlider = bar->gameObject();
    loading->loadingProgressText = percent;
    return loading;
}

}  // namespace Quellmarch::Scenes
