#pragma once
// The day's end views, pause menu, settings panel, tutorial, new-zombie
// showcase and advert offers, on their own canvases above the controls,
// each control bound to its operation of the day controller.

namespace engine {
class World;
}
namespace Quellmarch::Controllers {
class LevelController;
}

namespace Quellmarch::Scenes {

// Builds the views at the scene's root and hands them to the controller;
// call before the controller wakes.
void BuildDayViews(engine::World& world, Controllers::LevelController& day);

}  // namespace Quellmarch::Scenes
