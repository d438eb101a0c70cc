/*
 * Copies the state of on-screen controls into the shared PlayerInputs record. The Virtual methods
 * write one request as their control reports it, while Update polls the look joystick and
 * overwrites look as long as the stick is deflected. Start and OnDestroy pair the adding and
 * removing of the joystick's release listener. If the record is missing, requests are dropped.
 */
#include "ui/UICanvasControllerInput.h"

namespace Quellmarch {

void UICanvasControllerInput::Start() {
    engine::Joystick* stick = lookDirectionJoystick.Get();
    if (!stick) return;
    // Remembers the stick that issued the listener number, since lookDirectionJoystick is public
    // and may point elsewhere by the time OnDestroy removes it.
    listenedStick_.Reset(stick);
    releaseListener_ = stick->onReleased.AddListener([this] { OnLookJoystickReleased(); });
}

void UICanvasControllerInput::OnDestroy() {
    // The stick may outlive us; a listener left behind would call a dead component.
    if (engine::Joystick* stick = listenedStick_.Get()) stick->onReleased.RemoveListener(releaseListener_);
    listenedStick_.Reset();
}

void UICanvasControllerInput::Update() {
    engine::Joystick* stick = lookDirectionJoystick.Get();
    auto* in = Inputs();
    if (!stick || !in) return;
    engine::Vec2 d = stick->direction();
    // A centred stick writes nothing, which leaves a value from VirtualLookInput in place. A
    // direction of (0.5, 0) becomes a look of (50, 0).
    if (d.x * d.x + d.y * d.y >= 1e-10f) in->look = d * 100.0f;
}

// Needed because Update skips a centred stick; without this the last deflection would stay in look
// after the finger lifts.
void UICanvasControllerInput::OnLookJoystickReleased() {
    if (auto* in = Inputs()) in->look = engine::Vec2(0.0f);
}

void UICanvasControllerInput::VirtualMoveInput(engine::Vec2 virtualMoveDirection) {
    if (auto* in = Inputs()) in->move = virtualMoveDirection;
}

void UICanvasControllerInput::VirtualLookInput(engine::Vec2 virtualLookDirection) {
    if (auto* in = Inputs()) in->look = virtualLookDirection;
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    if (auto* in = Inputs()) in->jump = virtualJumpState;
}

void UICanvasControllerInput::VirtualAimInput(bool virtualAimState) {
    auto* in = Inputs();
    if (in && virtualAimState) in->aim = !in->aim;
}

void UICanvasControllerInput::VirtualFireInput(bool virtualFireState) {
    auto* in = Inputs();
    if (!in) return;
    // Set on release too: if the aim button turns aiming off while fire is held, letting go of
    // fire turns it on again.
    in->aim = true;
    in->fire = virtualFireState;
}

void UICanvasControllerInput::VirtualReloadInput(bool virtualReloadState) {
    if (auto* in = Inputs()) in->reload = virtualReloadState;
}

void UICanvasControllerInput::VirtualKnockInput(bool virtualKnockState) {
    if (auto* in = Inputs()) in->KnifeAttack = virtualKnockState;
}

void UICanvasControllerInput::VirtualSwitchWeaponInput(bool virtualSwitchState) {
    if (auto* in = Inputs()) in->switchWeapon = virtualSwitchState;
}

void UICanvasControllerInput::VirtualPrimaryWeaponInput(bool virtualPrimaryState) {
    if (auto* in = Inputs()) in->PrimeryWeapone = virtualPrimaryState;
}

void UICanvasControllerInput::VirtualSecondaryWeaponInput(bool virtualSecondaryState) {
    if (auto* in = Inputs()) in->SecondaryWeapon = virtualSecondaryState;
}

void UICanvasControllerInput::VirtualGrenadeInput(bool virtualGrenadeState) {
    if (auto* in = Inputs()) in->grenade = virtualGrenadeState;
}

void UICanvasControllerInput::VirtualThrowGrenadeInput(bool virtualThrowState) {
    if (auto* in = Inputs()) in->throwGrenade = virtualThrowState;
}

}  // namespace Quellmarch
