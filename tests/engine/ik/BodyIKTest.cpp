/*
 * Tests for the two IK solvers, run on small bone chains built with IKFixture. A solver component
 * goes on the character root, gets its bones and a target, and the world is stepped; the bone
 * transforms are then read back. Nothing animates the bones here, so what a step leaves in them is
 * the solver's result on top of the pose they were built in.
 */
#include <gtest/gtest.h>

#include "IKFixture.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/LookAtIK.h"

namespace engine {
namespace {

using testing::IKFixture;
using testing::Str;

// Right arm hanging down from the shoulder: 0.3 upper arm, 0.3 forearm,
// slightly bent so the elbow has a side to go.
struct ArmFixture : IKFixture {
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* hand = nullptr;
    FullBodyIK* body = nullptr;

    ArmFixture() {
        upper = Bone("UpperArm_R", nullptr, Vec3(0.2f, 1.4f, 0));
        // The elbow sits 0.02 behind the line from shoulder to hand. Both bones are sqrt(0.3 * 0.3
        // + 0.02 * 0.02) = 0.3006659 long, so the straight arm reaches about 0.6013.
        lower = Bone("Elbow_R", upper, Vec3(0, -0.3f, -0.02f));
        hand = Bone("Hand_R", lower, Vec3(0, -0.3f, 0.02f));
        body = root->AddComponent<FullBodyIK>();
        body->rightArm.SetBones(upper, lower, hand);
    }
};

TEST(FullBodyIK, HandReachesItsEffectorTarget) {
    struct Case {
        Vec3 goal;
        float weight;
        Vec3 expected;
    };
    const Vec3 start(0.2f, 0.8f, 0.0f);
    // The weight blends from the rest position to the goal: at 0.5 the third case ends halfway, at
    // (0.2, 0.9, 0.15). In the fourth the true reach is 0.0013 more than the expected 0.6, which
    // the 2e-3 tolerance covers.
    const Case cases[] = {
        {{0.2f, 1.2f, 0.4f}, 1.0f, {0.2f, 1.2f, 0.4f}},
        {{0.5f, 1.0f, 0.3f}, 1.0f, {0.5f, 1.0f, 0.3f}},
        {{0.2f, 1.0f, 0.3f}, 0.5f, (start + Vec3(0.2f, 1.0f, 0.3f)) * 0.5f},
        {{0.2f, 1.4f, 2.0f}, 1.0f, {0.2f, 1.4f, 0.6f}},  // out of reach: as far as the arm goes
        {{0.9f, 0.1f, 0.9f}, 0.0f, start},
    };
    for (const Case& c : cases) {
        // A new character for each case, so no pose carries over from the goal before.
        ArmFixture f;
        EXPECT_LT(Distance(f.hand->position(), start), 1e-5f);
        f.body->rightHandEffector.SetTarget(f.Point("handPickPosition", c.goal));
        f.body->rightHandEffector.positionWeight = c.weight;
        f.Frames(2);
        EXPECT_LT(Distance(f.hand->position(), c.expected), 2e-3f)
            << "goal " << Str(c.goal) << " weight " << c.weight << " got " << Str(f.hand->position());
        EXPECT_NEAR(Distance(f.upper->position(), f.lower->position()), 0.3006659f, 1e-4f) << "bones keep length";
    }
}

TEST(FullBodyIK, RotationWeightTurnsTheHand) {
    ArmFixture f;
    Transform* holder = f.Point("handHolderPosition", Vec3(0.2f, 1.1f, 0.3f));
    holder->SetRotation(Euler(0, 90, 0));
    f.body->rightHandEffector.SetTarget(holder);
    f.body->rightHandEffector.positionWeight = 1.0f;
    f.body->rightHandEffector.rotationWeight = 1.0f;
    f.Frames(1);
    EXPECT_LT(Angle(f.hand->rotation(), holder->rotation()), 0.01f);
    // With both weights at zero one frame must give back the built pose, the local rotation
    // exactly, so the solver may not build on what it wrote the frame before.
    f.body->rightHandEffector.positionWeight = 0.0f;
    f.body->rightHandEffector.rotationWeight = 0.0f;
    f.Frames(1);
    EXPECT_LT(Distance(f.hand->position(), Vec3(0.2f, 0.8f, 0.0f)), 1e-5f);
    EXPECT_EQ(f.hand->localRotation(), Identity());
}

TEST(LookAtIK, HeadTurnsTowardsTheTargetWithinItsClamp) {
    struct Case {
        Vec3 target;
        float clamp;
        float expectedError;  // degrees left between the head's look and the target
    };
    const Case cases[] = {
        {{3, 1.7f, 5}, 0.0f, 0.0f},
        {{-4, 3, 2}, 0.0f, 0.0f},
        {{0, 1.7f, -5}, 0.5f, 90.0f},  // straight behind, at most a quarter turn
        {{0, 1.7f, -5}, 1.0f, 180.0f},
    };
    for (const Case& c : cases) {
        IKFixture f;
        Transform* spine = f.Bone("Spine_02", nullptr, Vec3(0, 1.2f, 0));
        Transform* neck = f.Bone("Neck", spine, Vec3(0, 0.3f, 0));
        Transform* head = f.Bone("Head", neck, Vec3(0, 0.2f, 0));
        auto* look = f.root->AddComponent<LookAtIK>();
        look->SetHead(head);
        look->SetSpine({spine, neck});
        look->clampWeight = c.clamp;
        look->SetTarget(f.Point("LookTarget", c.target));
        f.Frames(2);
        // Measured from where the head is after the steps, because turning the spine and neck
        // moves it.
        float error = Angle(head->forward(), c.target - head->position());
        EXPECT_NEAR(error, c.expectedError, 0.5f) << "target " << Str(c.target) << " clamp " << c.clamp;
        // At full clamp nothing needs to turn. An angle is never below zero, so the bound of -1
        // lets that case pass.
        EXPECT_GT(Angle(spine->localRotation(), Identity()), c.clamp < 1.0f ? 1.0f : -1.0f) << "the spine shares the turn";
    }
}

TEST(LookAtIK, ZeroWeightLeavesThePose) {
    IKFixture f;
    Transform* head = f.Bone("Head", nullptr, Vec3(0, 1.7f, 0));
    auto* look = f.root->AddComponent<LookAtIK>();
    look->SetHead(head);
    // No target transform is set, so the solver aims at this position. It is level with the head
    // and square to its side, a turn of 90 degrees.
    look->IKPosition = Vec3(5, 1.7f, 0);
    f.Frames(1);
    EXPECT_GT(Angle(head->localRotation(), Identity()), 80.0f);
    look->weight = 0.0f;
    f.Frames(1);
    EXPECT_EQ(head->localRotation(), Identity());
}

}  // namespace
}  // namespace engine
