#pragma once
// The start scene's loading screen: a full-screen canvas over every other,
// with a progress bar and a percentage, driven by LoadingController.

namespace engine {
class World;
}

namespace Quellmarch::Controllers {
class LoadingController;
}

namespace Quellmarch::Scenes {

Controllers::LoadingController* BuildLoadingScreen(engine::World& world);

}  // namespace Quellmarch::Scenes
