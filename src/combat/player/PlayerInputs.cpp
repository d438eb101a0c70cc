/*
 * Turns incoming action messages into values in the public request fields, where they stay until
 * something overwrites them.
 */
#include "combat/player/PlayerInputs.h"

namespace Character_Controller {

void PlayerInputs::OnMove(engine::Vec2 value) { move = value; }

void PlayerInputs::OnLook(engine::Vec2 value) {
    if (cursorInputForLook) look = value;
}

void PlayerInputs::OnJump(bool pressed) { jump = pressed; }

void PlayerInputs::OnAim(bool pressed) {
    // Only the press flips aim; acting on the release as well would undo it at once.
    if (pressed) aim = !aim;
}

void PlayerInputs::OnFire(bool pressed) {
    aim = true;
    fire = pressed;
}

void PlayerInputs::OnReload(bool pressed) { reload = pressed; }
void PlayerInputs::OnKnife(bool pressed) { KnifeAttack = pressed; }
void PlayerInputs::OnSwitchWeapon(bool pressed) { switchWeapon = pressed; }

}  // namespace Character_Controller
