#pragma once
// Walks the player's capsule from the move stick relative to the camera's
// heading (a strafing walk: the body faces the camera), jumps, falls, checks
// the ground, turns the camera rig from the look pad, and owns every
// parameter of the player's animator: the rest of the player reads and
// writes the animation state only through the small operations below.

#include <array>
#include <cstdint>

#include "combat/player/PlayerAnimation.h"
#include "data/GameUtils.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Camera;
class CharacterController;
class GameObject;
}  // namespace engine

namespace Character_Controller {

class Character;
class IDayProgress;
class PlayerInputs;

class MovementController final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Movement;
    static constexpr float kTerminalVelocity = 53.0f;

    // Authored.
    float moveSpeed = 1.3f;     // while aiming
    float sprintSpeed = 4.335f;  // otherwise
    float speedChangeRate = 10.0f;
    float jumpHeight = 1.2f;
    float gravity = -15.0f;
    float jumpTimeout = 0.3f;
    float fallTimeout = 0.15f;
    bool grounded = true;
    float groundedOffset = -0.14f;
    float groundedRadius = 0.28f;
    uint32_t groundLayers = 0;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::GameObject> cameraTarget;
    // Camera pitch (highest, lowest) in degrees per mode.
    engine::Vec2 cameraClampForMovement{30.0f, -20.0f};
    engine::Vec2 cameraClampForAiming{30.0f, -20.0f};
    engine::Vec2 cameraClampForGrenade{30.0f, 5.0f};
    float cameraAngleOverride = 0.0f;
    bool lockCameraPosition = false;
    engine::Handle<engine::GameObject> activeAimTransform;  // the aim mark shown while aiming

    // ---- Queries (false without an animator) ----
    bool IsAiming() const;
    bool IsGrenadeMode() const;
    bool IsDead() const;
    bool IsInsertingBullet() const;
    bool IsReloading() const;
    bool IsSwitchingWeapon() const;
    bool IsShotgunBolt() const;
    bool IsInAimState() const;
    bool IsKnifeAttacking() const;
    // No day controller counts as shown.
    bool AreMoveControlsShown() const;

    // ---- Commands (nothing without an animator, but SetAim still moves the mark) ----
    void SetAim(bool value);
    void SetGrenadeMode(bool value);
    void SetInsertBullet(bool value);
    void SetDead(bool value);
    void TriggerHit(Quellmarch::Side side);
    void TriggerKnifeAttack(bool value);
    void TriggerSwitchWeapon(bool value);
    void TriggerThrowGrenade(bool value);
    void TriggerShotgunBolt(bool value);
    void TriggerReload(bool value);
    void SetMagazineProjectiles(float value);
    void SetReloadSpeed(float value);
    void SetKnifeAttackSpeed(float value);
    void SetMeleeWeaponIndex(float value);

    // ---- Per-frame pieces, public so tests can drive them one at a time ----
    void Move();
    void JumpAndGravity();
    void GroundedCheck();
    void RotateCamera();

    engine::Animator* animator() const { return animator_.Get(); }
    bool hasAnimator() const { return hasAnimator_; }
    float targetYaw() const { return targetYaw_; }
    float targetPitch() const { return targetPitch_; }
    void SetTargetPitch(float pitch) { targetPitch_ = pitch; }
    float horizontalSpeed() const { return horizontalSpeed_; }
    float animationBlend() const { return animationBlend_; }
    float targetRotation() const { return targetRotation_; }
    float verticalVelocity() const { return verticalVelocity_; }
    float reloadLockUntil() const { return reloadLockUntil_; }
    // The look pad's motion of this step; the desktop and touch controls
    // feed it through the canvas pad named "CameraLook".
    engine::Vec2 LookPadDelta(bool* touched) const;
    // The pitch limits (highest, lowest) of the mode in use.
    engine::Vec2 CameraClampInUse() const;

    // Half-to-even rounding to three decimals, as the speed easing uses.
    static float RoundSpeed(float value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool LayerInState(int layer, std::initializer_list<int> stateIds) const;

    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::CharacterController> controller_;
    engine::Handle<PlayerInputs> input_;
    engine::Handle<Character> character_;
    engine::Handle<engine::Behaviour> levelController_;  // an IDayProgress
    bool hasAnimator_ = false;
    float targetYaw_ = 0.0f;
    float targetPitch_ = 0.0f;
    float horizontalSpeed_ = 0.0f;
    float animationBlend_ = 0.0f;
    float targetRotation_ = 0.0f;
    float verticalVelocity_ = 0.0f;
    float jumpTimeoutDelta_ = 0.0f;
    float fallTimeoutDelta_ = 0.0f;
    float reloadLockUntil_ = 0.0f;
    PlayerAnimationIds ids_;
};

}  // namespace Character_Controller
