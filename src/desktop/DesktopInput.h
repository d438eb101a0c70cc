#pragma once
// Platform input into the engine: SDL touches as fingers, the mouse as finger
// 0, and the keyboard as extra fingers pressing the same on-screen controls a
// touch player uses, found by their object names:
//   W A S D / arrows  drag "MoveJoystick"
//   left mouse        is finger 0 (fire button, look pad, menus)
//   Space "JumpButton", R "ReloadButton", F "KnifeButton", Q "SwitchWeaponButton",
//   1 "PrimaryWeaponButton", 2 "SecondaryWeaponButton", G "GrenadeButton",
//   E "FireButton", right mouse "AimButton", Escape "PauseButton".
// The same keys, buttons, mouse motion and the W A S D axes ("Horizontal",
// "Vertical") also reach engine::InputState for components that read them raw.

#include <map>
#include <string>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {
class World;
}

namespace desktop {

class DesktopInput {
public:
    // Screen height in pixels: SDL counts y down, the engine up.
    void HandleEvent(engine::World& world, const SDL_Event& e, int screenHeight);
    // Presses and drags the bound controls for the keys now held.
    void Update(engine::World& world);
    // Presses (or lets go of) a named control with a finger of its own; a
    // control not in the scene (yet) is left alone.
    void SetHeld(engine::World& world, const std::string& control, bool held);

private:
    std::map<std::string, bool> held_;      // control name -> key held
    std::map<std::string, int> fingers_;    // control name -> virtual finger pressing it
    int moveX_ = 0, moveY_ = 0;
    bool moving_ = false;
    bool mouseLook_ = false;  // the right button's look finger is down
    engine::Vec2 lookAt_{0.0f};
    int nextFinger_ = 100;  // above the move stick's finger; all key fingers are left alone by look pads
};

}  // namespace desktop
