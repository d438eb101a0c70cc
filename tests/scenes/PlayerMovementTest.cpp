/*
 * Drives the built player through its input fields or by direct calls on its movement component,
 * lets simulated frames pass, and compares speeds, angles, timers and animator parameters with
 * fixed numbers. Table tests make a new PlayerWorld for each row, so no state carries over between
 * cases. Where a settled value is wanted, enough frames run first, because speed eases toward its
 * target instead of jumping to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "data/SettingKey.h"
#include "data/SettingsStore.h"

namespace Quellmarch::testing {
namespace {

using Character_Controller::MovementController;

TEST(PlayerMovement, SpeedAndBlendFollowTheStick) {
    struct Case {
        const char* label;
        bool aim;
        bool analog;
        engine::Vec2 stick;
        bool controlsShown;
        float wantSpeed;      // settled horizontal speed
        float wantMotionSpeed;
        float maxAxis;        // largest |X-Axis|, |Z-Axis|
    };
    // Aiming lowers the speed to 1.3 and the blend axis to 0.5. Analogue input scales the speed by
    // the stick length, 4.335 * 0.5 = 2.1675, and reports the same 0.5 as MotionSpeed, while
    // digital input ignores the length.
    const Case cases[] = {
        {"sprint", false, false, {0.0f, 1.0f}, true, 4.335f, 1.0f, 1.0f},
        {"aim", true, false, {0.0f, 1.0f}, true, 1.3f, 1.0f, 0.5f},
        {"aim sideways", true, false, {1.0f, 0.0f}, true, 1.3f, 1.0f, 0.5f},
        {"digital half stick is full speed", false, false, {0.0f, 0.5f}, true, 4.335f, 1.0f, 1.0f},
        {"analogue half stick", false, true, {0.0f, 0.5f}, true, 4.335f * 0.5f, 0.5f, 1.0f},
        {"controls hidden", false, false, {0.0f, 1.0f}, false, 0.0f, 1.0f, 0.0f},
        {"no stick", false, false, {0.0f, 0.0f}, true, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerWorld p;
        p.day->controlsShown = c.controlsShown;
        p.input->analogMovement = c.analog;
        p.input->aim = c.aim;
        // Lets the player come to rest, so that settling on the ground does not count toward the
        // distance measured from start.
        p.Step(20);
        const engine::Vec3 start = p.character->transform().position();
        p.input->move = c.stick;
        p.StepSeconds(1.5f);
        EXPECT_NEAR(p.movement->horizontalSpeed(), c.wantSpeed, 0.01f) << c.label;
        EXPECT_EQ(p.animator->GetFloat("MotionSpeed"), c.wantMotionSpeed) << c.label;
        // Takes the larger magnitude, so forward rows (Z) and the sideways row (X) can share one
        // expected number.
        const float axis = std::max(std::fabs(p.animator->GetFloat("X-Axis")), std::fabs(p.animator->GetFloat("Z-Axis")));
        EXPECT_NEAR(axis, c.maxAxis, 1e-4f) << c.label;
        // The animator's Speed leaves out the analogue factor: the half stick row expects 4.335
        // here although the player moves at 2.1675.
        const float targetSpeed = c.wantSpeed == 0.0f ? 0.0f : (c.aim ? 1.3f : 4.335f);
        EXPECT_NEAR(p.animator->GetFloat("Speed"), targetSpeed, 0.01f) << c.label;
        const float moved = engine::Length(p.character->transform().position() - start);
        if (c.wantSpeed == 0.0f) {
            EXPECT_LT(moved, 0.01f) << c.label;
        } else {
            // The factor 0.6 leaves room for the acceleration phase: a sprint must cover 4.335 *
            // 1.5 * 0.6 = 3.9 of the ideal 6.5 units.
            EXPECT_GT(moved, c.wantSpeed * 1.5f * 0.6f) << c.label;
        }
    }
}

TEST(PlayerMovement, SpeedSnapsInsideTheBandAndRoundsHalvesToEven) {
    // A tie goes to the even thousandth: 0.0625 is 62.5 thousandths and becomes 62, 0.1875 is
    // 187.5 and becomes 188.
    struct Case { float in, out; };
    // Values that are exact in binary, so the halves are real halves.
    for (Case c : {Case{0.0625f, 0.062f}, Case{0.1875f, 0.188f}, Case{1.0625f, 1.062f}, Case{2.3125f, 2.312f},
                   Case{-0.0625f, -0.062f}, Case{4.335f, 4.335f}}) {
        EXPECT_FLOAT_EQ(MovementController::RoundSpeed(c.in), c.out) << c.in;
    }
    PlayerWorld p;
    p.input->move = {0.0f, 1.0f};
    p.Step();
    // Eased from rest: one tenth of the way at 1/60 s, in three decimals.
    const float first = p.movement->horizontalSpeed();
    // Rounding a second time changes nothing, which shows that the stored speed was already
    // rounded.
    EXPECT_FLOAT_EQ(first, MovementController::RoundSpeed(first));
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 4.335f);
    p.StepSeconds(2.0f);
    EXPECT_EQ(p.movement->horizontalSpeed(), p.movement->sprintSpeed) << "within 0.1 it is the target exactly";
}

TEST(PlayerMovement, JumpOnTheGroundAndNotFromTheAir) {
    PlayerWorld p;
    p.Step(20);
    ASSERT_TRUE(p.movement->grounded);
    p.input->jump = true;
    p.Step();
    // A height of 1.2 under gravity 15 needs a take-off speed of sqrt(36) = 6, and the same frame
    // already takes off 15 / 60 = 0.25, leaving 5.75.
    EXPECT_NEAR(p.movement->verticalVelocity(), std::sqrt(1.2f * 2.0f * 15.0f) - 15.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(p.animator->GetBool("Jump"));
    ASSERT_TRUE(p.StepUntil([&] { return !p.movement->grounded; }, 0.5f));
    p.Step();
    EXPECT_FALSE(p.input->jump) << "the request is spent in the air";
    float peak = 0.0f;
    // The bound is absolute world time, not a duration; it ends the loop if the player does not
    // land.
    while (!p.movement->grounded && p.world().time.time < 10.0) {
        peak = std::max(peak, p.character->transform().position().y);
        p.input->jump = true;  // pressed in the air: cleared, never served on landing
        p.Step();
    }
    // Height is sampled once a frame under stepped gravity, hence the wide tolerance.
    EXPECT_NEAR(peak, 1.2f, 0.2f);
    // The loop sets the flag again on its last pass, the one that ends on the ground, so it is
    // cleared by hand before the player is left to rest.
    p.input->jump = false;
    p.Step(30);
    EXPECT_LT(p.character->transform().position().y, 0.05f);
    EXPECT_FALSE(p.animator->GetBool("Jump"));
}

TEST(PlayerMovement, FallingPastTheTimeoutSetsFreeFall) {
    PlayerWorld p;
    // From 6 units up, a fall under gravity 15 takes about 0.9 s, so the player is still airborne
    // when FreeFall is read after 0.35 s.
    p.character->transform().SetPosition({0.0f, 6.0f, 0.0f});
    p.Step(3);
    EXPECT_FALSE(p.movement->grounded);
    EXPECT_FALSE(p.animator->GetBool("FreeFall")) << "not before the fall timeout";
    p.StepSeconds(0.3f);
    EXPECT_TRUE(p.animator->GetBool("FreeFall"));
    ASSERT_TRUE(p.StepUntil([&] { return p.movement->grounded; }, 3.0f));
    p.Step();
    EXPECT_FALSE(p.animator->GetBool("FreeFall"));
    EXPECT_TRUE(p.animator->GetBool("Grounded"));
}

// Walking and aiming keep the pitch within -20 to 30, and grenade mode raises the lower limit to
// 5. Wrapping comes before the limit: 370 turns into 10, where limiting first would give 30.
TEST(PlayerCamera, PitchLimitsPerMode) {
    struct Case { const char* label; bool aim; bool grenade; float pitch; float want; };
    const Case cases[] = {
        {"walk up", false, false, 80.0f, 30.0f},   {"walk down", false, false, -80.0f, -20.0f},
        {"aim up", true, false, 45.0f, 30.0f},     {"aim down", true, false, -45.0f, -20.0f},
        {"grenade down", false, true, -10.0f, 5.0f}, {"grenade up", false, true, 40.0f, 30.0f},
        {"wraps once", false, false, 370.0f, 10.0f}, {"inside", false, false, 12.0f, 12.0f},
    };
    for (const Case& c : cases) {
        PlayerWorld p;
        p.movement->SetAim(c.aim);
        p.movement->SetGrenadeMode(c.grenade);
        p.movement->SetTargetPitch(c.pitch);
        p.movement->RotateCamera();
        EXPECT_EQ(p.movement->targetPitch(), c.want) << c.label;
        // Euler angles are reported from 0 up to 360, so a pitch of -20 is expected as 340.
        EXPECT_NEAR(p.movement->cameraTarget->transform().eulerAngles().x,
                    std::fmod(c.want + 360.0f, 360.0f), 1e-3f) << c.label;
    }
}

TEST(PlayerCamera, BodyTurnsToTheCameraHeadingUnlessDead) {
    PlayerWorld p;
    // The look pad is untouched: only the body follows the heading already set.
    p.movement->SetTargetPitch(0.0f);
    p.character->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    p.Step(20);
    // DeltaAngle takes the short way round, so 359.9 and 0.1 count as 0.2 apart.
    EXPECT_NEAR(engine::DeltaAngle(p.character->transform().eulerAngles().y, p.movement->targetYaw()), 0.0f, 0.5f);
    // The same turn and the same 20 frames follow, but now the yaw must stay at 90.
    p.movement->SetDead(true);
    p.character->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    p.Step(20);
    EXPECT_NEAR(p.character->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(PlayerReloadLock, ASecondReloadWithinTheLockIsIgnored) {
    PlayerWorld p;
    p.movement->TriggerReload(true);
    EXPECT_TRUE(p.animator->GetBool("Reload"));
    const float lock = p.movement->reloadLockUntil();
    // The lock is a point in world time two seconds ahead, not a remaining duration.
    EXPECT_NEAR(lock, static_cast<float>(p.world().time.time) + 2.0f, 1e-4f);
    // Cleared by hand, so that a set trigger below could come only from the second request, made 1
    // s into the 2 s lock.
    p.animator->ResetTrigger("Reload");
    p.StepSeconds(1.0f);
    p.movement->TriggerReload(true);
    EXPECT_FALSE(p.animator->GetBool("Reload"));
}

}  // namespace
}  // namespace Quellmarch::testing
