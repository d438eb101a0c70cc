#pragma once
// The day's on-screen controls: a 1280 x 720 reference canvas with the move
// stick "MoveJoystick", the camera's look pad "CameraLook" and the action
// buttons, each bound to its operation of UICanvasControllerInput. The
// desktop front end presses the same controls by these names.

namespace engine {
class World;
}
namespace Character_Controller {
class PlayerInputs;
}

namespace Quellmarch {

class UICanvasControllerInput;

namespace Scenes {

// Builds the control canvas at the scene's root. The controls write into
// playerInputs; it may be none and set later on the returned component.
UICanvasControllerInput* BuildDayControls(engine::World& world,
                                          Character_Controller::PlayerInputs* playerInputs = nullptr);

}  // namespace Scenes
}  // namespace Quellmarch
