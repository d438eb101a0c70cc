/*
 * Checks the camera shake from its callers to the camera. A CameraShakeCaller puts a duration and
 * an amount into the CameraShakeState of its world, and each CameraShake there offsets its target
 * from the rest position and runs both values down. The last two tests cover
 * CameraShakeProjectile, which instead sets a trigger on an animator, either by direct call or
 * from an animation event. The numeric tests step by kDt, and their expected frames depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/effects/CameraShake.h"
#include "combat/effects/CameraShakeCaller.h"
#include "combat/effects/CameraShakeProjectile.h"
#include "combat/effects/CameraShakeState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace Character_Controller;
using engine::Vec3;

namespace {

constexpr float kDt = 0.03f;
const Vec3 kRest{1.0f, 2.0f, 3.0f};

// A camera holder at a known local rest position, shaken by one CameraShake.
struct ShakeFixture {
    // The seed is fixed, so the random offsets are the same in each run.
    engine::World world{7};
    engine::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;

    explicit ShakeFixture(float decreaseFactor = 1.0f) {
        engine::GameObject* rig = world.CreateObject("Rig");
        // The parent is moved off the origin, so mixing up local and world positions would show in
        // the offset.
        rig->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        camera = world.CreateObject("Camera", &rig->transform());
        // The rest position is set before the shake is added, because the shake returns the camera
        // to the place it found.
        camera->transform().SetLocalPosition(kRest);
        world.BeginBuild();
        shake = camera->AddComponent<CameraShake>();
        shake->decreaseFactor = decreaseFactor;
        world.EndBuild();
    }
    CameraShakeState& state() { return CameraShakeState::Of(world); }
    // The caller's values are filled in inside the build block, so they are set before it passes
    // them on.
    void Call(float duration, float amount) {
        world.BeginBuild();
        auto* caller = world.CreateObject("Blast")->AddComponent<CameraShakeCaller>();
        caller->ProjectileShakeDuration = duration;
        caller->ProjectileShakeAmount = amount;
        world.EndBuild();
    }
    Vec3 offset() const { return camera->transform().localPosition() - kRest; }
};

}  // namespace

// Duration and amount each lose 0.03 * factor per frame. With factor 1 the amount goes 0.1, 0.07,
// 0.04, 0.01 and the duration 0.08, 0.05, 0.02, -0.01: three shaken frames, a fourth that only
// uses up the amount, and the snap back on the fifth. With factor 2 both are spent after two
// frames, so the snap follows on the third without a hold.
TEST(CameraShake, CallerShakesWithShrinkingRadiusThenHoldsThenSnapsBack) {
    // Shaking frames and the frame the camera returns on, at 0.03 s frames.
    struct Case { float factor; int shakenFrames; int snapFrame; std::vector<float> radii; };
    for (const auto& c : {Case{1.0f, 3, 5, {0.1f, 0.07f, 0.04f}}, Case{2.0f, 2, 3, {0.1f, 0.04f}}}) {
        ShakeFixture f(c.factor);
        f.world.BeginBuild();
        f.world.CreateObject("Blast")->AddComponent<CameraShakeCaller>();  // defaults 0.08 s, 0.1
        f.world.EndBuild();
        Vec3 last{0.0f};
        for (int frame = 1; frame <= c.snapFrame; ++frame) {
            f.world.Step(kDt);
            const Vec3 off = f.offset();
            if (frame <= c.shakenFrames) {
                EXPECT_GT(engine::Length(off), 0.0f) << "factor " << c.factor << " frame " << frame;
                // The offset is random within the current amount, so just its upper bound can be
                // checked, with a small tolerance for rounding.
                EXPECT_LE(engine::Length(off), c.radii[static_cast<size_t>(frame - 1)] + 1e-5f)
                    << "factor " << c.factor << " frame " << frame;
                last = off;
            } else if (frame < c.snapFrame) {
                EXPECT_EQ(off, last) << "holds its last shaken place; factor " << c.factor << " frame " << frame;
            } else {
                EXPECT_EQ(off, Vec3(0.0f)) << "back at rest; factor " << c.factor;
                // The values have run below zero by now, and the snap sets them to exactly 0.
                EXPECT_EQ(f.state().shakeDuration, 0.0f);
                EXPECT_EQ(f.state().shakeAmount, 0.0f);
            }
        }
    }
}

// The second call replaces what is left of the first and does not add to it: 0.05 s remained, yet
// the duration after the next frame is 0.47 and not 0.52.
TEST(CameraShake, SecondCallerRestartsWithItsOwnValues) {
    ShakeFixture f;
    f.Call(0.08f, 0.1f);
    f.world.Step(kDt);
    f.Call(0.5f, 0.3f);
    f.world.Step(kDt);
    EXPECT_FLOAT_EQ(f.state().shakeDuration, 0.5f - kDt);
    EXPECT_FLOAT_EQ(f.state().shakeAmount, 0.3f - kDt);
    // Measured from the original rest position, so a second call in mid-shake must not take the
    // shaken place as the new rest.
    EXPECT_LE(engine::Length(f.offset()), 0.3f);
    for (int i = 0; i < 10; ++i) f.world.Step(kDt);  // 0.33 s in: still shaking
    // Eleven frames have used 0.33 of the 0.5 s.
    EXPECT_GT(f.state().shakeDuration, 0.0f);
}

// A new state has an amount of 0.7 but no duration, so there is nothing to show while it drains.
// The 24th frame takes the amount to -0.02 and the 25th resets it to 0, which makes 25 the
// smallest count that passes.
TEST(CameraShake, InitialAmountRunsDownWithoutVisibleShake) {
    ShakeFixture f;
    EXPECT_EQ(f.state().shakeDuration, 0.0f);
    EXPECT_FLOAT_EQ(f.state().shakeAmount, 0.7f);
    for (int i = 0; i < 25; ++i) {  // 0.75 s
        f.world.Step(kDt);
        EXPECT_EQ(f.offset(), Vec3(0.0f)) << "frame " << i + 1;
    }
    EXPECT_EQ(f.state().shakeDuration, 0.0f);
    EXPECT_EQ(f.state().shakeAmount, 0.0f);
}

// Each shake moves the object named in its camTransform, or its own object when none is set, as in
// the fixture. The holder itself must therefore stay still.
TEST(CameraShake, EveryActiveShakeMovesItsOwnTarget) {
    ShakeFixture f;
    // A second shake on a holder that moves another object, set before it wakes.
    engine::GameObject* other = f.world.CreateObject("Other");
    other->transform().SetLocalPosition(Vec3(-4.0f, 0.0f, 0.0f));
    engine::GameObject* holder = f.world.CreateObject("Holder");
    f.world.BeginBuild();
    holder->AddComponent<CameraShake>()->camTransform = other;
    f.world.EndBuild();
    f.Call(1.0f, 0.5f);
    f.world.Step(kDt);
    EXPECT_GT(engine::Length(f.offset()), 0.0f);
    EXPECT_GT(engine::Distance(other->transform().localPosition(), Vec3(-4.0f, 0.0f, 0.0f)), 0.0f);
    EXPECT_EQ(holder->transform().localPosition(), Vec3(0.0f));
    // Both shakes run the shared values down.
    EXPECT_FLOAT_EQ(f.state().shakeDuration, 1.0f - 2 * kDt);
}

// The second world is made while the first is still shaking, and it must start with the untouched
// defaults.
TEST(CameraShake, WorldsDoNotShareTheirShake) {
    ShakeFixture a;
    a.Call(1.0f, 0.5f);
    a.world.Step(kDt);
    ShakeFixture b;
    EXPECT_EQ(b.state().shakeDuration, 0.0f);
    EXPECT_FLOAT_EQ(b.state().shakeAmount, 0.7f);
}

TEST(CameraShakeProjectile, TriggerShakeSetsTheAnimatorTrigger) {
    constexpr const char* kController = R"({
      "name": "CameraShake",
      "parameters": [{"name": "CameraShakeTrigger", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
        {"name": "Still", "length": 1, "loop": true},
        {"name": "Shake", "length": 0.5, "events": [{"time": 0.0, "function": "TriggerShake"}]}],
        "transitions": [{"from": "Still", "to": "Shake", "conditions": [{"parameter": "CameraShakeTrigger"}]}]}]
    })";
    std::string error;
    auto controller = engine::AnimatorController::Parse(kController, "camera_shake.json", &error);
    ASSERT_TRUE(controller) << error;
    engine::World world(1);
    engine::GameObject* camera = world.CreateObject("Camera");
    auto* animator = camera->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* caller = world.CreateObject("Effect")->AddComponent<CameraShakeProjectile>();
    // This call must neither fail nor be remembered: the trigger is still unset after an animator
    // is assigned and a step has passed.
    caller->TriggerShake();  // no animator yet: nothing happens
    caller->CamerShakeAnimator = animator;
    world.Step(0.02f);
    EXPECT_FALSE(animator->GetBool(CameraShakeProjectile::kTrigger));
    caller->TriggerShake();
    // A trigger can be read like a bool until a transition uses it. The next step does so and
    // moves the animator from Still to Shake.
    EXPECT_TRUE(animator->GetBool(CameraShakeProjectile::kTrigger));
    world.Step(0.02f);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Shake");
}

TEST(CameraShakeProjectile, EffectAnimationEventTriggersTheShake) {
    std::string error;
    auto cameraController = engine::AnimatorController::Parse(R"({
      "name": "CameraShake",
      "parameters": [{"name": "CameraShakeTrigger", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
        {"name": "Still", "length": 1, "loop": true}, {"name": "Shake", "length": 0.5}],
        "transitions": [{"from": "Still", "to": "Shake", "conditions": [{"parameter": "CameraShakeTrigger"}]}]}]
    })", "camera_shake.json", &error);
    ASSERT_TRUE(cameraController) << error;
    auto effectController = engine::AnimatorController::Parse(R"({
      "name": "Blast",
      "layers": [{"name": "Base Layer", "defaultState": "Burst", "states": [
        {"name": "Burst", "length": 1, "events": [{"time": 0.1, "function": "TriggerShake"}]}]}]
    })", "blast.json", &error);
    ASSERT_TRUE(effectController) << error;

    engine::World world(1);
    auto* cameraAnimator = world.CreateObject("Camera")->AddComponent<engine::Animator>();
    cameraAnimator->SetController(cameraController);
    engine::GameObject* effect = world.CreateObject("Blast");
    effect->AddComponent<engine::Animator>()->SetController(effectController);
    // The component sits on the same object as the effect's animator, where the animation event
    // looks for its function, but it drives the animator of the camera.
    effect->AddComponent<CameraShakeProjectile>()->CamerShakeAnimator = cameraAnimator;
    // Three steps reach 0.06 s, short of the event. The five after them reach 0.16 s, which passes
    // it and leaves time for the camera to change state.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);  // before the event at 0.1 s
    EXPECT_EQ(cameraAnimator->GetCurrentStateInfo(0).name, "Still");
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(cameraAnimator->GetCurrentStateInfo(0).name, "Shake");
}
