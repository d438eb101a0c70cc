#pragma once
// The day scene: the chosen day's city generator, the player with its
// direction arrow, the zombie template, the on-screen controls and the HUD,
// and the day controller that runs the day over them.

#include <functional>
#include <memory>
#include <string>

#include "level/DayCity.h"
#include "scenes/PlayerTemplate.h"

namespace engine {
class World;
}

namespace Quellmarch {
struct LevelContent;
namespace Controllers {
class LevelController;
}
}  // namespace Quellmarch

namespace Quellmarch::Scenes {

class TemplateLibrary;

struct DaySceneSetup {
    std::shared_ptr<const LevelContent> content;
    std::shared_ptr<const TemplateLibrary> templates;
    std::string animationDir;
    DayThemeLooks looks;
    PlayerSetup player;
};

// Builds everything at the scene's root; the controller starts the day on
// its own from the selected day. Returns the controller.
Controllers::LevelController* BuildDayScene(engine::World& world, const DaySceneSetup& setup);

}  // namespace Quellmarch::Scenes
