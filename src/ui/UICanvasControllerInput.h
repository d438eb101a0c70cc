#pragma once
// Turns the day's on-screen sticks and buttons into the player's requests.
// Each operation is bound to one control of the control canvas; the camera
// turns from the separate "CameraLook" touch pad, not from here.

#include "combat/player/PlayerInputs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"

namespace Quellmarch {

class UICanvasControllerInput final : public engine::Behaviour {
public:
    // Writes the record before movement and combat read it.
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Input;

    engine::Handle<Character_Controller::PlayerInputs> playerInputs;  // authored
    engine::Handle<engine::Joystick> lookDirectionJoystick;           // authored, optional

    void VirtualMoveInput(engine::Vec2 virtualMoveDirection);
    void VirtualLookInput(engine::Vec2 virtualLookDirection);
    void VirtualJumpInput(bool virtualJumpState);
    // A press flips aiming; a release leaves it.
    void VirtualAimInput(bool virtualAimState);
    // Firing always aims, and aiming stays on after the release.
    void VirtualFireInput(bool virtualFireState);
    void VirtualReloadInput(bool virtualReloadState);
    void VirtualKnockInput(bool virtualKnockState);
    void VirtualSwitchWeaponInput(bool virtualSwitchState);
    void VirtualPrimaryWeaponInput(bool virtualPrimaryState);
    void VirtualSecondaryWeaponInput(bool virtualSecondaryState);
    void VirtualGrenadeInput(bool virtualGrenadeState);
    void VirtualThrowGrenadeInput(bool virtualThrowState);

    void OnLookJoystickReleased();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Character_Controller::PlayerInputs* Inputs() const { return playerInputs.Get(); }

    engine::Handle<engine::Joystick> listenedStick_;
    int releaseListener_ = 0;
};

}  // namespace Quellmarch
