#pragma once
// The player's current requests. The touch controls write them on the phone;
// the action messages below write the same fields for keyboard and gamepad
// play. Movement and combat read them; combat clears the one-shot requests
// once it has served them, so a request made between two frames is not lost.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Character_Controller {

class PlayerInputs final : public engine::Behaviour {
public:
    engine::Vec2 move{0.0f};  // x to the right, y forward
    engine::Vec2 look{0.0f};
    bool jump = false;
    bool aim = false;  // lasting: the player aims while it is true
    // One-shot requests.
    bool reload = false;
    bool fire = false;
    bool KnifeAttack = false;
    bool switchWeapon = false;
    bool PrimeryWeapone = false;
    bool SecondaryWeapon = false;
    bool grenade = false;
    bool throwGrenade = false;
    // Any push of the stick gives full speed unless set.
    bool analogMovement = false;
    // Pointer settings of desktop play.
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    // Action messages of desktop and gamepad play; `pressed` follows the button.
    void OnMove(engine::Vec2 value);
    void OnLook(engine::Vec2 value);  // ignored unless cursorInputForLook
    void OnJump(bool pressed);
    void OnAim(bool pressed);   // each press toggles aiming
    void OnFire(bool pressed);  // firing always aims
    void OnReload(bool pressed);
    void OnKnife(bool pressed);
    void OnSwitchWeapon(bool pressed);
};

}  // namespace Character_Controller
