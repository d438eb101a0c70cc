/*
 * Turns the stick, jump flag and look pad into capsule motion, camera rotation and animator
 * parameters. Update moves first, then works out vertical speed, then tests the ground, so Move
 * uses the vertical speed and JumpAndGravity the grounded flag left by the frame before. The
 * camera rig and the body's facing turn in FixedUpdate. Aim, grenade, death and bullet-insert
 * modes live in the animator, so their queries read back what the setters wrote, while reloading,
 * switching and knife attacks are judged by the state a layer is playing.
 */
#include "combat/player/MovementController.h"

#include <cmath>

#include "combat/player/Character.h"
#include "combat/player/IDayProgress.h"
#include "combat/player/PlayerInputs.h"
#include "data/GameUtils.h"
#include "data/SettingKey.h"
#include "data/SettingsStore.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/TouchPad.h"

namespace Character_Controller {

namespace {
constexpr float kSpeedBand = 0.1f;
constexpr const char* kLookPad = "CameraLook";
constexpr float kAimLookScale = 0.8f;
constexpr float kReloadLock = 2.0f;
constexpr float kReloadLockRefresh = 0.8f;
constexpr float kReloadAfterGap = 1.0f;
constexpr float kBodyTurnShare = 0.85f;

// Takes off one turn at most: 370 becomes 10, while 360 and -360 themselves stay as they are.
float WrapOnce(float angle) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return angle;
}
}  // namespace

// Works in thousandths: 0.0625 becomes 62.5, goes to the even 62 and returns as 0.062.
float MovementController::RoundSpeed(float value) {
    // nearbyint honours the default rounding mode: halves go to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

void MovementController::Awake() {
    animator_.Reset(GetComponent<engine::Animator>());
    hasAnimator_ = animator_.Get() != nullptr;
    controller_.Reset(GetComponent<engine::CharacterController>());
    input_.Reset(GetComponent<PlayerInputs>());
    character_.Reset(GetComponent<Character>());
    levelController_.Reset(dynamic_cast<engine::Behaviour*>(world().FindObjectOfType<IDayProgress>()));
}

void MovementController::Start() {
    jumpTimeoutDelta_ = jumpTimeout;
    fallTimeoutDelta_ = fallTimeout;
    // Starts from the body's present heading; otherwise the first RotateCamera would swing the
    // player towards yaw zero.
    targetYaw_ = transform().eulerAngles().y;
    // Second try, for a day controller that could not be found yet during Awake.
    if (!levelController_)
        levelController_.Reset(dynamic_cast<engine::Behaviour*>(world().FindObjectOfType<IDayProgress>()));
}

void MovementController::Update() {
    PlayerInputs* in = input_.Get();
    // Input is cleared before Move and JumpAndGravity read it, so a dead or stabbing player
    // neither walks nor jumps. Both still run, so gravity keeps acting on a body in mid-air.
    if (in && (IsDead() || IsKnifeAttacking())) {
        in->jump = false;
        in->move = engine::Vec2(0.0f);
    }
    Move();
    JumpAndGravity();
    GroundedCheck();
}

void MovementController::FixedUpdate() { RotateCamera(); }

bool MovementController::AreMoveControlsShown() const {
    auto* day = dynamic_cast<IDayProgress*>(levelController_.Get());
    return day ? day->AreMoveControlsShown() : true;
}

void MovementController::Move() {
    PlayerInputs* in = input_.Get();
    engine::Vec2 move = in ? in->move : engine::Vec2(0.0f);
    const float dt = world().time.deltaTime;

    float targetSpeed = IsAiming() ? moveSpeed : sprintSpeed;
    // Hidden controls stop the walk even if the stick still holds a value. The squared length is
    // compared, so the dead zone is a length of 0.00001.
    if (move.x * move.x + move.y * move.y < 1e-10f || !AreMoveControlsShown()) targetSpeed = 0.0f;

    engine::CharacterController* cc = controller_.Get();
    engine::Vec3 velocity = cc ? cc->velocity() : engine::Vec3(0.0f);
    float currentHorizontalSpeed = engine::Length(engine::Vec3(velocity.x, 0.0f, velocity.z));
    // Without analogue movement a half-pushed stick still gives full speed.
    float inputMagnitude = (in && in->analogMovement) ? engine::Length(move) : 1.0f;

    float t = engine::Clamp01(dt * speedChangeRate);
    // Outside the band the speed covers a share t of the gap each frame: from rest towards 4.335
    // with dt 0.02 and rate 10, t is 0.2 and the result 0.867. Within 0.1 of the target it snaps,
    // so the easing does not creep on without end.
    if (currentHorizontalSpeed < targetSpeed - kSpeedBand || currentHorizontalSpeed > targetSpeed + kSpeedBand) {
        horizontalSpeed_ = RoundSpeed(currentHorizontalSpeed + (targetSpeed * inputMagnitude - currentHorizontalSpeed) * t);
    } else {
        horizontalSpeed_ = targetSpeed;
    }
    animationBlend_ = animationBlend_ + (targetSpeed - animationBlend_) * t;

    engine::Vec3 inputDirection(move.x, 0.0f, move.y);
    inputDirection = engine::Length(inputDirection) <= 1e-5f ? engine::Vec3(0.0f) : engine::Normalized(inputDirection);

    // With the stick released the last heading is kept, so the player slows down along the old
    // direction. A stick pushed right gives 90 degrees; with the camera at 30 the walk heads to
    // 120.
    if (move.x != 0.0f || move.y != 0.0f) {
        engine::Camera* cam = mainCamera.Get() ? mainCamera.Get() : engine::Camera::Main(world());
        float heading = cam ? cam->transform().eulerAngles().y : 0.0f;
        targetRotation_ = std::atan2(inputDirection.x, inputDirection.z) * engine::kRad2Deg + heading;
    }
    engine::Vec3 targetDirection = engine::Normalized(engine::Euler(0.0f, targetRotation_, 0.0f) * engine::vec3::forward);
    if (cc) cc->Move(targetDirection * (horizontalSpeed_ * dt) + engine::Vec3(0.0f, verticalVelocity_ * dt, 0.0f));

    if (engine::Animator* a = animator_.Get()) {
        a->SetFloat(ids_.Speed, animationBlend_);
        // Tests the target rather than the eased speed, so the strafe axes drop to zero at once
        // while the Speed parameter fades out.
        if (targetSpeed == 0.0f) {
            a->SetFloat(ids_.MotionSpeed, 1.0f);
            a->SetFloat(ids_.XAxis, 0.0f);
            a->SetFloat(ids_.ZAxis, 0.0f);
        } else {
            // Aiming halves the axes: full forward gives 0.5 instead of 1. The axes stay relative
            // to the stick, not the world, because the body faces the camera's yaw.
            float divisor = IsAiming() ? 2.0f : 1.0f;
            a->SetFloat(ids_.MotionSpeed, inputMagnitude);
            a->SetFloat(ids_.XAxis, inputDirection.x / divisor);
            a->SetFloat(ids_.ZAxis, inputDirection.z / divisor);
        }
    }
}

void MovementController::JumpAndGravity() {
    PlayerInputs* in = input_.Get();
    engine::Animator* a = animator_.Get();
    const float dt = world().time.deltaTime;
    if (grounded) {
        fallTimeoutDelta_ = fallTimeout;
        if (a) {
            a->SetBool(ids_.Jump, false);
            a->SetBool(ids_.FreeFall, false);
        }
        // A small downward speed keeps the capsule pressed to the ground and stops gravity from
        // piling up while standing. Upward speed is left alone, since the ground sphere can still
        // touch just after take-off.
        if (verticalVelocity_ < 0.0f) verticalVelocity_ = -2.0f;
        if (in && in->jump && jumpTimeoutDelta_ <= 0.0f) {
            // Launch speed that just reaches jumpHeight, v = sqrt(-2gh): 1.2 and -15 give 6.
            // Gravity must be negative, or the root has no real value.
            verticalVelocity_ = std::sqrt(jumpHeight * -2.0f * gravity);
            if (a) a->SetBool(ids_.Jump, true);
        }
        // Counts down on the ground and is refilled in the air, so a landing must last jumpTimeout
        // before the next jump.
        if (jumpTimeoutDelta_ >= 0.0f) jumpTimeoutDelta_ -= dt;
    } else {
        jumpTimeoutDelta_ = jumpTimeout;
        // FreeFall waits until fallTimeout has run out, so short drops such as steps do not start
        // the falling animation.
        if (fallTimeoutDelta_ >= 0.0f) {
            fallTimeoutDelta_ -= dt;
        } else if (a) {
            a->SetBool(ids_.FreeFall, true);
        }
        // A jump asked for in the air is dropped, not saved for the landing.
        if (in) in->jump = false;
    }
    if (verticalVelocity_ < kTerminalVelocity) verticalVelocity_ += gravity * dt;
}

void MovementController::GroundedCheck() {
    engine::Vec3 p = transform().position();
    // A negative offset raises the centre: with -0.14 and radius 0.28 the sphere reaches 0.14
    // below the object's position.
    engine::Vec3 centre(p.x, p.y - groundedOffset, p.z);
    grounded = engine::PhysicsWorld::Of(world()).CheckSphere(centre, groundedRadius, groundLayers,
                                                             engine::QueryTriggerInteraction::Ignore);
    if (engine::Animator* a = animator_.Get()) a->SetBool(ids_.Grounded, grounded);
}

engine::Vec2 MovementController::LookPadDelta(bool* touched) const {
    engine::TouchPad* pad = engine::TouchPad::Find(world(), kLookPad);
    bool on = pad && pad->isTouching();
    if (touched) *touched = on;
    return on ? engine::Vec2(pad->horizontal(), pad->vertical()) : engine::Vec2(0.0f);
}

engine::Vec2 MovementController::CameraClampInUse() const {
    // Grenade mode is tested first, so its limits win when aiming is on as well.
    if (IsGrenadeMode()) return cameraClampForGrenade;
    if (IsAiming()) return cameraClampForAiming;
    return cameraClampForMovement;
}

void MovementController::RotateCamera() {
    bool touched = false;
    engine::Vec2 look = LookPadDelta(&touched);
    const float dt = world().time.deltaTime;
    if (touched && !lockCameraPosition) {
        float sensitivity = Quellmarch::SettingsStore::GetFloat(world(), Quellmarch::SettingKey::CameraSpeed, 0.5f);
        if (IsAiming()) sensitivity *= kAimLookScale;
        // With the fallback setting 0.5, aiming gives 0.4, so a pad motion of 100 over 0.02
        // seconds turns 0.8 degrees.
        targetYaw_ += look.x * sensitivity * dt;
        targetPitch_ -= look.y * sensitivity * dt;
    }
    targetYaw_ = WrapOnce(targetYaw_);
    targetPitch_ = WrapOnce(targetPitch_);
    engine::Vec2 clamp = CameraClampInUse();
    // The limits hold (highest, lowest), hence y as the minimum. Clamping runs without a touch
    // too, so entering grenade mode at pitch -10 moves the camera to 5 at the next step.
    targetPitch_ = engine::Clamp(targetPitch_, clamp.y, clamp.x);
    if (engine::GameObject* t = cameraTarget.Get())
        t->transform().SetRotation(engine::Euler(targetPitch_ + cameraAngleOverride, targetYaw_, 0.0f));
    if (!IsDead()) {
        engine::Quat to = engine::Euler(0.0f, targetYaw_, 0.0f);
        // The body closes 85 percent of the remaining turn per step and takes yaw alone, so it
        // stays upright. Once dead it stops following, though the camera can still be turned.
        transform().SetRotation(engine::Slerp(transform().rotation(), to, kBodyTurnShare));
    }
}

// ---- Queries ----

bool MovementController::LayerInState(int layer, std::initializer_list<int> stateIds) const {
    engine::Animator* a = animator_.Get();
    if (!a) return false;
    // Looks at the layer's current state, so a trigger that has been set but not yet acted on
    // reads as false.
    engine::AnimatorStateInfo info = a->GetCurrentStateInfo(layer);
    if (!info.valid()) return false;
    for (int id : stateIds)
        if (info.shortNameId == id) return true;
    return false;
}

bool MovementController::IsAiming() const { return animator_ && animator_->GetBool(ids_.Aim); }
bool MovementController::IsGrenadeMode() const { return animator_ && animator_->GetBool(ids_.Grenade); }
bool MovementController::IsDead() const { return animator_ && animator_->GetBool(ids_.Death); }
bool MovementController::IsInsertingBullet() const { return animator_ && animator_->GetBool(ids_.InsertBullet); }
bool MovementController::IsReloading() const {
    return LayerInState(static_cast<int>(PlayerLayer::arms),
                        {ids_.stReload, ids_.stShotgunOpen, ids_.stShotgunInsert, ids_.stShotgunClose});
}
bool MovementController::IsSwitchingWeapon() const {
    return LayerInState(static_cast<int>(PlayerLayer::arms), {ids_.stSwitchWeapon});
}
bool MovementController::IsShotgunBolt() const {
    return LayerInState(static_cast<int>(PlayerLayer::arms), {ids_.stShotgunBolt});
}
bool MovementController::IsInAimState() const {
    return LayerInState(static_cast<int>(PlayerLayer::arms), {ids_.stAim});
}
bool MovementController::IsKnifeAttacking() const {
    return LayerInState(static_cast<int>(PlayerLayer::body), {ids_.stKnifeAttack});
}

// ---- Commands ----

void MovementController::SetAim(bool value) {
    if (engine::Animator* a = animator_.Get()) a->SetBool(ids_.Aim, value);
    if (engine::GameObject* mark = activeAimTransform.Get()) mark->SetActive(value);
}

void MovementController::SetGrenadeMode(bool value) {
    if (!animator_) return;
    // Entering grenade mode ends bullet insertion; leaving it does not restore the flag.
    if (value) SetInsertBullet(false);
    animator_->SetBool(ids_.Grenade, value);
}

void MovementController::SetInsertBullet(bool value) {
    if (engine::Animator* a = animator_.Get()) a->SetBool(ids_.InsertBullet, value);
}

void MovementController::SetDead(bool value) {
    if (engine::Animator* a = animator_.Get()) a->SetBool(ids_.Death, value);
}

void MovementController::TriggerHit(Quellmarch::Side side) {
    engine::Animator* a = animator_.Get();
    if (!a) return;
    // The direction is written before the trigger so that the hit reaction starts with the right
    // side.
    a->SetFloat(ids_.HitDirection, static_cast<float>(static_cast<int>(side)));
    a->SetTrigger(ids_.Hit);
}

void MovementController::TriggerKnifeAttack(bool value) {
    // False is ignored and does not withdraw a trigger already set.
    if (!animator_ || !value) return;
    SetInsertBullet(false);
    animator_->SetTrigger(ids_.KnifeAttack);
}

void MovementController::TriggerSwitchWeapon(bool value) {
    if (!animator_ || !value || IsSwitchingWeapon()) return;
    SetInsertBullet(false);
    animator_->SetTrigger(ids_.SwitchWeapon);
}

void MovementController::TriggerThrowGrenade(bool value) {
    if (animator_ && value) animator_->SetTrigger(ids_.ThrowGrenade);
}

void MovementController::TriggerShotgunBolt(bool value) {
    if (animator_ && value) animator_->SetTrigger(ids_.ShotgunBolt);
}

void MovementController::TriggerReload(bool value) {
    engine::Animator* a = animator_.Get();
    if (!a || !value || IsReloading()) return;
    const float now = static_cast<float>(world().time.time);
    // IsReloading turns true only once the animator enters a reload state, so this time lock
    // refuses repeated requests in between.
    if (now <= reloadLockUntil_) return;
    reloadLockUntil_ = now + kReloadLock;
    a->SetTrigger(ids_.Reload);
    Quellmarch::GameUtils::Delay(this, [this] {
        // After 0.8 seconds the provisional lock is replaced using the length of the state the
        // arms layer is then in. A reload at 10 locks until 12; at 10.8 a length of 2.5 moves that
        // to 14.3.
        engine::Animator* an = animator_.Get();
        float length = an ? an->GetCurrentStateInfo(static_cast<int>(PlayerLayer::arms)).length : 0.0f;
        // An infinite length would block reloading for good, and a NaN lock would fail the
        // comparison and block nothing.
        if (!std::isfinite(length)) length = 0.0f;
        reloadLockUntil_ = static_cast<float>(world().time.time) + length + kReloadAfterGap;
    }, kReloadLockRefresh);
}

void MovementController::SetMagazineProjectiles(float value) {
    if (engine::Animator* a = animator_.Get()) a->SetFloat(ids_.MagazineProjectiles, value);
}
void MovementController::SetReloadSpeed(float value) {
    if (engine::Animator* a = animator_.Get()) a->SetFloat(ids_.ReloadSpeed, value);
}
void MovementController::SetKnifeAttackSpeed(float value) {
    if (engine::Animator* a = animator_.Get()) a->SetFloat(ids_.KnifeAttackSpeed, value);
}
void MovementController::SetMeleeWeaponIndex(float value) {
    if (engine::Animator* a = animator_.Get()) a->SetFloat(ids_.MeleeWeapons, value);
}

}  // namespace Character_Controller
