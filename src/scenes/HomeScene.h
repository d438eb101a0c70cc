#pragma once
// The home scene's objects: the home view, the day list and the equipment
// screen with its weapon shop, on one 1280x720 reference canvas.

#include <memory>

#include "engine/core/World.h"

namespace engine {
class Transform;
}

namespace Character_Controller {
struct ChampionScriptable;
}

namespace Quellmarch {
class EquipmentUI;
class ScrollerController;
}

namespace Quellmarch::Scenes {

// Builds the whole home scene into the world's current scene.
void BuildHomeScene(engine::World& world, std::shared_ptr<const Character_Controller::ChampionScriptable> champion);

// The equipment screen with its shop list, under parent, switched off.
EquipmentUI* BuildEquipmentScreen(engine::World& world, engine::Transform& parent,
                                  std::shared_ptr<const Character_Controller::ChampionScriptable> champion);
// One cell of the shop list, with four upgrade rows.
engine::Template WeaponCellTemplate();
// The day list's screen, under parent; returns its list's feeder.
ScrollerController* BuildDayList(engine::World& world, engine::Transform& parent);
// One cell of the day list: a single day and an upper and lower pair.
engine::Template DayCellTemplate();

}  // namespace Quellmarch::Scenes
