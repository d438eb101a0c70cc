/*
 * Drives a navigation agent through idle, walk and run by changing one animator parameter, and
 * checks that its speed and its real velocity follow the rootMotionSpeed of the playing state. The
 * agent walks one long path while the gait changes, so destination and navmesh are set up once,
 * ahead of the loop. Two further checks cover a disabled animator and an agent that has none.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

// Zombies walk, run and sprint at the pace their animation shows: the
// agent's speed comes from the animator's state.
namespace {

using namespace engine;

TEST(WalkerSpeed, AgentSpeedFollowsTheAnimatorsRootMotionSpeed) {
    // Transitions start from any state and take no time, so no blend between two speeds can
    // disturb the readings. Idle names no rootMotionSpeed and is expected to count as 0.
    const char* controllerJson = R"({
      "name": "Walker",
      "parameters": [{"name": "Gait", "type": "int", "default": 0}],
      "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Walk", "length": 1, "loop": true, "rootMotionSpeed": 1.5},
                   {"name": "Run", "length": 1, "loop": true, "rootMotionSpeed": 4}],
        "transitions": [
          {"from": "*", "to": "Idle", "conditions": [{"parameter": "Gait", "mode": "equals", "threshold": 0}], "duration": 0},
          {"from": "*", "to": "Walk", "conditions": [{"parameter": "Gait", "mode": "equals", "threshold": 1}], "duration": 0},
          {"from": "*", "to": "Run", "conditions": [{"parameter": "Gait", "mode": "equals", "threshold": 2}], "duration": 0}]}]
    })";
    std::string error;
    auto controller = AnimatorController::Parse(controllerJson, "walker.json", &error);
    ASSERT_TRUE(controller) << error;

    World world(3);
    auto& nav = world.GetOrCreateSystem<NavigationSystem>();
    NavMeshSource ground;
    ground.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    ASSERT_TRUE(nav.BuildNavMesh(ground));
    auto spawn = [&](const Vec3& at) {
        GameObject* go = world.CreateObject("Walker");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    };
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    };
    NavMeshAgent* a = spawn({15.0f, 0.0f, -15.0f});
    // High enough to reach 4 m/s in 0.04 s, well inside the 20 frames (a third of a second) given
    // to each gait.
    a->acceleration = 100.0f;
    a->speedFromRootMotion = true;
    auto* animator = a->gameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    // The goal is 30 m away, while the four gaits together cover under 3 m, so slowing down on
    // arrival cannot affect the velocity.
    ASSERT_TRUE(a->SetDestination({15.0f, 0.0f, 15.0f}));
    struct Gait { int gait; float speed; };
    // Walking comes again after the stop, which shows that the agent picks its path up without a
    // new SetDestination.
    for (Gait g : {Gait{1, 1.5f}, Gait{2, 4.0f}, Gait{0, 0.0f}, Gait{1, 1.5f}}) {
        animator->SetInteger("Gait", g.gait);
        step(20);
        EXPECT_FLOAT_EQ(a->speed, g.speed) << "gait " << g.gait;
        EXPECT_NEAR(Length(a->velocity()), g.speed, 0.05f) << "gait " << g.gait;
    }
    // An animator that does not play moves nothing; without one the authored speed stays.
    animator->SetEnabled(false);
    // The last gait was walking at 1.5, so a speed of 0 here can only come from disabling the
    // animator.
    step(20);
    EXPECT_EQ(a->speed, 0.0f);
    NavMeshAgent* plain = spawn({-15.0f, 0.0f, -15.0f});
    plain->speedFromRootMotion = true;
    plain->speed = 2.5f;
    step(2);
    EXPECT_EQ(plain->speed, 2.5f);
}

}  // namespace
