/*
 * Runs three scripts in small worlds: a sound played on entering an animator state, keyboard and
 * mouse control of a zombie's animator and mover, and a camera that orbits a target. A fixture for
 * each builds the objects. Tests set input or a trigger, call Step and then read the animator,
 * audio source or transforms. Animator controllers are parsed from JSON text held here, and the
 * parameter and clip names in it must match the strings that the tests use. Faults are checked by
 * capturing log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/effects/AnimatorControllerBasic.h"
#include "combat/effects/CameraController.h"
#include "combat/effects/PlaySoundScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/InputState.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vec3;

namespace {

constexpr float kDt = 0.02f;

// A parse failure is reported with its error but does not stop the test, so the caller then
// receives a null controller.
std::shared_ptr<const engine::AnimatorController> Controller(std::string_view text) {
    std::string error;
    auto c = engine::AnimatorController::Parse(text, "test.json", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

using LogLines = qmtest::LogCapture;

// The trigger leads from Idle to Roar, and Roar returns by itself once its 0.1 s have played. The
// short state lets a test enter it twice while the 2 s clip is still sounding.
constexpr const char* kRoarController = R"({
  "name": "Roar",
  "parameters": [{"name": "roar", "type": "trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Roar", "length": 0.1, "scripts": [{"name": "PlaySoundScript", "settings": {"soundClip": "zombie_roar"}}]}],
    "transitions": [
      {"from": "Idle", "to": "Roar", "conditions": [{"parameter": "roar"}]},
      {"from": "Roar", "to": "Idle", "exitTime": 1}]}]
})";

// A zombie whose "Roar" state carries the sound script.
struct RoarFixture {
    engine::World world{1};
    GameObject* zombie;
    engine::Animator* animator;
    engine::AudioSource* source = nullptr;
    engine::AudioClipRef roar;

    explicit RoarFixture(bool withSource = true, const char* controller = kRoarController) {
        PlaySoundScript::Register(world);
        roar = world.GetOrCreateSystem<engine::MediaSystem>().clips().Add("zombie_roar", 2.0f);
        zombie = world.CreateObject("Zombie");
        if (withSource) {
            source = zombie->AddComponent<engine::AudioSource>();
            // Autoplay is off so that any sound comes from the state script; looping is on so that
            // a test can see it left alone.
            source->playOnStart = false;
            source->loop = true;
        }
        animator = zombie->AddComponent<engine::Animator>();
        animator->SetController(Controller(controller));
        // One step with no trigger set lets the animator settle in Idle before a test begins.
        world.Step(kDt);
    }
    void Roar() {
        animator->SetTrigger("roar");
        world.Step(kDt);
    }
};

}  // namespace

TEST(PlaySoundScript, EnteringTheStatePlaysItsClipFromTheStartEachTime) {
    RoarFixture f;
    EXPECT_FALSE(f.source->isPlaying());
    f.Roar();
    EXPECT_EQ(f.source->clip, f.roar);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_TRUE(f.source->loop) << "looping is left as authored";
    // playSerial goes up with each start, so it tells a restart from a sound that merely kept
    // going.
    EXPECT_EQ(f.source->playSerial(), 1u);
    for (int i = 0; i < 20; ++i) f.world.Step(kDt);  // back in Idle, the sound still going
    EXPECT_GT(f.source->time(), 0.3f);
    f.Roar();
    EXPECT_EQ(f.source->playSerial(), 2u);
    EXPECT_LE(f.source->time(), kDt + 1e-6f) << "restarted";
}

TEST(PlaySoundScript, FaultsAreReportedNotFatal) {
    {
        // The capture is opened before the fixture so that messages logged during setup are caught
        // too.
        LogLines warnings(engine::LogLevel::Warning);
        RoarFixture f(/*withSource*/ false);
        f.Roar();
        EXPECT_TRUE(warnings.Contains("no audio source on \"Zombie\"")) << "missing source";
    }
    {
        LogLines errors(engine::LogLevel::Error);
        // Swaps the 11 characters of the clip id for an id that was never added. The controller
        // itself still parses, so the error comes from looking up the clip.
        const std::string unknown = std::string(kRoarController).replace(std::string(kRoarController).find("zombie_roar"),
                                                                          11, "zombie_moan");
        RoarFixture f(true, unknown.c_str());
        f.Roar();
        EXPECT_TRUE(errors.Contains("field \"soundClip\": no clip \"zombie_moan\"")) << "unknown clip";
        EXPECT_FALSE(f.source->isPlaying());
    }
    {
        LogLines errors(engine::LogLevel::Error);
        // A number where an id belongs makes Create return null, whereas a missing settings value
        // is accepted below.
        EXPECT_EQ(PlaySoundScript::Create(engine::json::Value::parse(R"({"soundClip": 3})")), nullptr);
        EXPECT_TRUE(errors.Contains("settings field \"soundClip\" must be a clip id")) << "bad settings";
        EXPECT_NE(PlaySoundScript::Create(engine::json::Value()), nullptr) << "no settings: a clip set in code";
    }
}

namespace {

// Idle is the only state and there are no transitions, so no trigger gets consumed and tests can
// still read it after a step.
constexpr const char* kTryOutController = R"json({
  "name": "ZombieTryOut",
  "parameters": [
    {"name": "speed", "type": "float"}, {"name": "angularspeed", "type": "float"}, {"name": "ground", "type": "bool"},
    {"name": "attack", "type": "trigger"}, {"name": "damage", "type": "trigger"}, {"name": "death", "type": "trigger"},
    {"name": "back", "type": "trigger"}, {"name": "strength", "type": "float"}, {"name": "height", "type": "float"},
    {"name": "bodyside(LeftToRight)", "type": "float"}, {"name": "damageX", "type": "float"},
    {"name": "damageZ", "type": "float"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})json";

// A zombie on a capsule mover above a floor, driven from the keyboard and mouse.
struct TryOutFixture {
    engine::World world;
    GameObject* zombie;
    engine::Animator* animator;
    engine::CharacterController* mover = nullptr;
    // Initialised from world, which must therefore stay declared above it: members are built in
    // declaration order.
    engine::InputState& input;

    explicit TryOutFixture(bool withMover = true, uint64_t seed = 1) : world(seed), input(engine::InputState::Get(world)) {
        GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        // Half the 1-unit thickness above a centre at -0.5 puts the top of the floor at y = 0.
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vec3(20.0f, 1.0f, 20.0f));
        zombie = world.CreateObject("Zombie");
        zombie->transform().SetPosition(Vec3(0.0f, 1.45f, 0.0f));  // capsule bottom 0.45 above the floor
        animator = zombie->AddComponent<engine::Animator>();
        animator->SetController(Controller(kTryOutController));
        if (withMover) mover = zombie->AddComponent<engine::CharacterController>();
        zombie->AddComponent<AnimatorControllerBasic>();
    }
};

}  // namespace

TEST(AnimatorControllerBasic, SpeedAndTurnEaseATenthOfTheWayEachFrame) {
    struct Case { float vertical; bool sprint; float horizontal; std::vector<float> speeds; std::vector<float> turns; };
    // Each frame closes a tenth of the gap to the target. Sprinting forward aims at 3, so speed
    // goes 0.3, then 0.3 + 2.7 * 0.1 = 0.57, then 0.57 + 2.43 * 0.1 = 0.813. Sprint triples only
    // the speed: in the last case turning still heads for -0.5.
    for (const auto& c : {Case{1.0f, true, 0.0f, {0.3f, 0.57f, 0.813f}, {0.0f, 0.0f, 0.0f}},
                          Case{1.0f, false, 1.0f, {0.1f, 0.19f, 0.271f}, {0.1f, 0.19f, 0.271f}},
                          Case{-1.0f, true, -0.5f, {-0.3f, -0.57f, -0.813f}, {-0.05f, -0.095f, -0.1355f}}}) {
        TryOutFixture f;
        f.input.SetAxis("Vertical", c.vertical);
        f.input.SetAxis("Horizontal", c.horizontal);
        f.input.SetKey(KeyCode::LeftShift, c.sprint);
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            f.world.Step(kDt);
            EXPECT_NEAR(f.animator->GetFloat("speed"), c.speeds[i], 1e-5f)
                << "vertical " << c.vertical << " sprint " << c.sprint << " frame " << i + 1;
            EXPECT_NEAR(f.animator->GetFloat("angularspeed"), c.turns[i], 1e-5f)
                << "horizontal " << c.horizontal << " frame " << i + 1;
        }
    }
}

TEST(AnimatorControllerBasic, PushesDownAFixedStepEachFrameUntilGrounded) {
    for (float dt : {0.02f, 0.05f}) {
        TryOutFixture f;
        f.world.Step(dt);
        // The drop is 0.1 per frame, from 1.45 to 1.35, for both step lengths.
        EXPECT_NEAR(f.zombie->transform().position().y, 1.35f, 1e-4f) << "dt " << dt << ": not scaled by time";
        EXPECT_FALSE(f.animator->GetBool("ground")) << "dt " << dt;
        // The gap of 0.45 needs about five such drops, so eleven steps in all leave a margin.
        for (int i = 0; i < 10; ++i) f.world.Step(dt);
        EXPECT_TRUE(f.animator->GetBool("ground")) << "dt " << dt;
        EXPECT_NEAR(f.zombie->transform().position().y, 1.0f, 0.1f) << "dt " << dt << ": resting on the floor";
    }
}

TEST(AnimatorControllerBasic, ButtonsAndSpaceSetTriggersWithRandomPoses) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        TryOutFixture f(true, seed);
        // A step with nothing pressed comes first, to show that attack stays clear until a button
        // goes down.
        f.world.Step(kDt);
        EXPECT_FALSE(f.animator->GetBool("attack"));
        f.input.SetMouseButton(0, true);
        f.input.SetMouseButton(1, true);
        f.input.SetKey(KeyCode::Space, true);
        f.world.Step(kDt);
        for (const char* t : {"attack", "damage", "death", "back"}) EXPECT_TRUE(f.animator->GetBool(t)) << t;
        const float strength = f.animator->GetFloat("strength"), height = f.animator->GetFloat("height"),
                    side = f.animator->GetFloat("bodyside(LeftToRight)"), dx = f.animator->GetFloat("damageX"),
                    dz = f.animator->GetFloat("damageZ");
        EXPECT_TRUE(strength >= 0.0f && strength <= 1.0f) << "seed " << seed << " strength " << strength;
        EXPECT_TRUE(height >= 0.0f && height <= 1.5f) << "seed " << seed << " height " << height;
        EXPECT_TRUE(side >= 0.0f && side <= 1.0f) << "seed " << seed << " side " << side;
        EXPECT_TRUE(dx >= -0.5f && dx <= 0.5f) << "seed " << seed << " damageX " << dx;
        EXPECT_TRUE(dz >= -0.5f && dz <= 0.5f) << "seed " << seed << " damageZ " << dz;
        // Held buttons do not draw again.
        f.world.Step(kDt);
        // The buttons were never released, so an unchanged value shows that only the press itself
        // draws; a fresh draw would almost surely differ.
        EXPECT_EQ(f.animator->GetFloat("strength"), strength) << "seed " << seed;
    }
}

TEST(AnimatorControllerBasic, WithoutAMoverStillDrivesTheAnimator) {
    LogLines warnings(engine::LogLevel::Warning);
    TryOutFixture f(/*withMover*/ false);
    f.input.SetAxis("Vertical", 1.0f);
    f.world.Step(kDt);
    EXPECT_TRUE(warnings.Contains("missing capsule mover"));
    EXPECT_NEAR(f.animator->GetFloat("speed"), 0.1f, 1e-6f);
    // With no mover there is nothing to report ground contact, so the flag stays false.
    EXPECT_FALSE(f.animator->GetBool("ground"));
}

namespace {

// A camera orbiting a target at the origin.
struct OrbitFixture {
    engine::World world{1};
    GameObject* target;
    GameObject* camera;
    CameraController* orbit;
    engine::InputState& input;

    OrbitFixture() : input(engine::InputState::Get(world)) {
        target = world.CreateObject("Player");
        camera = world.CreateObject("Camera");
        // Off every orbit position expected below, so tests can tell a moved camera from one left
        // alone.
        camera->transform().SetPosition(Vec3(7.0f, 7.0f, 7.0f));
        orbit = camera->AddComponent<CameraController>();
        orbit->Target = target;
    }
    GameObject* Wall(const Vec3& centre, const Vec3& size, int layer = 0) {
        GameObject* w = world.CreateObject("Wall");
        w->transform().SetPosition(centre);
        w->SetLayer(layer);
        w->AddComponent<engine::BoxCollider>()->SetSize(size);
        return w;
    }
    Vec3 position() const { return camera->transform().position(); }
};

void ExpectNear(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(engine::Distance(got, want), 0.0f, 1e-3f)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

}  // namespace

TEST(CameraController, YawKeepsTheSignOfItsDividend) {
    struct Case { float start; float mouse; float yaw; };
    // The sum is reduced by whole turns towards zero, like fmod: 350 + 20 = 370 gives 10, while
    // -350 - 20 = -370 gives -10 rather than 350.
    for (auto c : {Case{0, 30, 30}, Case{0, 370, 10}, Case{0, -10, -10}, Case{350, 20, 10}, Case{-350, -20, -10},
                   Case{10, -370, 0}}) {
        OrbitFixture f;
        f.orbit->yaw = c.start;
        f.input.AddAxisDelta("Mouse X", c.mouse);
        f.world.Step(kDt);
        EXPECT_NEAR(f.orbit->yaw, c.yaw, 1e-3f) << "start " << c.start << " mouse " << c.mouse;
    }
}

TEST(CameraController, OrbitsBehindTheRaisedPointLookingLevel) {
    struct Case { float yaw; Vec3 targetAt; Vec3 camera; };
    // The camera looks along its yaw from 3 units behind a point 1 above the target. At yaw 180
    // with the target at (2, 5, 0), the point is (2, 6, 0) and forward is -z, so the camera sits
    // at z = 3.
    for (auto c : {Case{0, Vec3(0, 0, 0), Vec3(0, 1, -3)}, Case{90, Vec3(0, 0, 0), Vec3(-3, 1, 0)},
                   Case{180, Vec3(2, 5, 0), Vec3(2, 6, 3)}, Case{-90, Vec3(0, 0, 0), Vec3(3, 1, 0)}}) {
        OrbitFixture f;
        f.target->transform().SetPosition(c.targetAt);
        f.input.AddAxisDelta("Mouse X", c.yaw);
        f.world.Step(kDt);
        const std::string what = "yaw " + std::to_string(c.yaw);
        ExpectNear(f.position(), c.camera, what);
        ExpectNear(f.camera->transform().forward(), engine::AngleAxis(c.yaw, engine::vec3::up) * engine::vec3::forward,
                   what + " forward");
        EXPECT_NEAR(f.camera->transform().forward().y, 0.0f, 1e-5f) << what << ": level";
    }
}

TEST(CameraController, WallBehindStopsTheCameraShortOfIt) {
    OrbitFixture f;
    f.Wall(Vec3(0.0f, 1.0f, -1.5f), Vec3(4.0f, 4.0f, 1.0f));  // near face 1 unit behind the point
    f.world.Step(kDt);
    // The wall spans z from -2 to -1, so the way back from the point is blocked after 1 unit, and
    // 1 - 0.2 = 0.8.
    ExpectNear(f.position(), Vec3(0.0f, 1.0f, -0.8f), "0.2 in front of the wall");
}

TEST(CameraController, IgnoresIgnoreRaycastWallsAndItsOwnTarget) {
    OrbitFixture f;
    // The same wall as in the previous test with only its layer changed, so reaching the full
    // distance of 3 shows that the layer is skipped.
    f.Wall(Vec3(0.0f, 1.0f, -1.5f), Vec3(4.0f, 4.0f, 1.0f), engine::Layers::IgnoreRaycast);
    auto* body = f.target->AddComponent<engine::CapsuleCollider>();  // the orbited point is inside it
    body->SetHeight(2.0f);
    body->SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    f.world.Step(kDt);
    ExpectNear(f.position(), Vec3(0.0f, 1.0f, -3.0f), "nothing in the way");
}

TEST(CameraController, WithoutATargetStaysPut) {
    OrbitFixture f;
    f.orbit->Target.Reset();
    f.input.AddAxisDelta("Mouse X", 45.0f);
    f.world.Step(kDt);
    ExpectNear(f.position(), Vec3(7.0f, 7.0f, 7.0f), "no target");
    // Mouse movement must not build up while there is no target, or the view would jump when one
    // is set.
    EXPECT_EQ(f.orbit->yaw, 0.0f);
}
