/*
 * Checks that the aiming solver turns a spine bone until a muzzle further down the chain points at
 * a target, that its weight blends the result, and that the bone returns to its earlier pose when
 * the solver is disabled. Each test places the target, runs frames so that the solver works, and
 * then reads the bones. The last test adds a look-at solver on the same spine.
 */
#include <gtest/gtest.h>

#include "IKFixture.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LookAtIK.h"

namespace engine {
namespace {

using testing::IKFixture;
using testing::Str;

// Spine pivot at chest height, a weapon muzzle held out to the right front.
struct AimFixture : IKFixture {
    Transform* spine = nullptr;
    Transform* muzzle = nullptr;
    Transform* target = nullptr;
    AimIK* aim = nullptr;

    AimFixture() {
        spine = Bone("Spine_03", nullptr, Vec3(0, 1.3f, 0));
        // The turns on the shoulder and muzzle keep the muzzle from facing the same way as the
        // spine, so merely pointing the spine at the target would miss.
        Transform* shoulder = Bone("Shoulder_R", spine, Vec3(0.2f, 0.1f, 0.0f), Vec3(0, 10, 0));
        muzzle = Bone("projectileSpawnPosition", shoulder, Vec3(0.05f, -0.1f, 0.6f), Vec3(5, -8, 0));
        target = Point("aimTarger", Vec3(0, 1.3f, 10));
        aim = root->AddComponent<AimIK>();
        aim->SetPivot(spine);
        aim->SetAimTransform(muzzle);
        aim->SetTarget(target);
    }
};

TEST(AimIK, PointsTheAimedTransformAtTheTarget) {
    // The last two targets lie behind the character, where z is negative.
    const Vec3 targets[] = {{0, 1.3f, 10}, {6, 1, 4}, {-5, 3, 5}, {2, -1, 8}, {0, 1.5f, -6}, {-8, 1.3f, -1}};
    for (const Vec3& t : targets) {
        AimFixture f;
        f.target->SetPosition(t);
        f.Frames(1);
        EXPECT_LT(f.aim->AimError(), 0.2f) << "target " << Str(t);
        // Walks from the muzzle along its forward direction for the distance to the target; the
        // end point should be the target. An error of 0.2 degrees over 10 units is already about
        // 0.035 off.
        Vec3 along = f.muzzle->position() + f.muzzle->forward() * Distance(f.muzzle->position(), t);
        EXPECT_LT(Distance(along, t), 0.05f) << "target " << Str(t);
    }
}

TEST(AimIK, WeightBlendsFromTheAnimatedPose) {
    AimFixture still;
    // No frame is ever run on this fixture, so its spine keeps the pose from before any solving.
    Quat animated = still.spine->rotation();
    still.target->SetPosition(Vec3(8, 1.3f, 0));  // a quarter turn away

    AimFixture full;
    full.target->SetPosition(Vec3(8, 1.3f, 0));
    full.Frames(1);
    Quat solved = full.spine->rotation();

    struct Case {
        float weight;
    };
    for (Case c : {Case{0.0f}, Case{0.25f}, Case{0.5f}, Case{1.0f}}) {
        AimFixture f;
        f.target->SetPosition(Vec3(8, 1.3f, 0));
        f.aim->weight = c.weight;
        f.Frames(3);  // repeated passes must not pile up
        // The expected pose lies the given share of the way from animated to solved. If each pass
        // started from the last result, three passes at 0.25 would cover about 1 - 0.75 cubed, or
        // 0.58, of the turn.
        EXPECT_LT(Angle(f.spine->rotation(), Slerp(animated, solved, c.weight)), 0.05f) << "weight " << c.weight;
    }
}

TEST(AimIK, DisablingGivesBackTheAnimatedPoseUnlessSomethingElseSetIt) {
    AimFixture f;
    Quat rest = f.spine->localRotation();
    f.target->SetPosition(Vec3(-6, 2, 3));
    f.Frames(5);
    // Proves that the solver really moved the bone; without this the comparison with the rest pose
    // below could pass for nothing.
    EXPECT_GT(Angle(f.spine->localRotation(), rest), 10.0f);
    f.aim->SetEnabled(false);
    f.Frames(1);
    // The comparison is exact, so the rotation must come back as it was and not merely close to
    // it.
    EXPECT_EQ(f.spine->localRotation(), rest);

    // An animator writing the bone after a solve wins over the restore.
    f.aim->SetEnabled(true);
    f.Frames(1);
    Quat animated = Euler(0, 20, 0);
    f.spine->SetLocalRotation(animated);
    f.aim->SetEnabled(false);
    f.Frames(1);
    // The bone reads back in normalised form, so the expected value is normalised too before the
    // exact comparison.
    EXPECT_EQ(f.spine->localRotation(), Normalize(animated));
}

TEST(AimIK, NothingToAimWithLeavesTheBonesAlone) {
    AimFixture f;
    Quat rest = f.spine->localRotation();
    f.target->SetPosition(Vec3(5, 5, 5));
    // With no aimed transform there is no direction to correct, and the solver must not touch the
    // pivot.
    f.aim->SetAimTransform(nullptr);
    f.Frames(1);
    EXPECT_EQ(f.spine->localRotation(), rest);

    // An aimed transform outside the pivot's chain cannot be turned by it.
    f.aim->SetAimTransform(f.Point("Elsewhere", Vec3(1, 1, 1)));
    f.Frames(1);
    EXPECT_EQ(f.spine->localRotation(), rest);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Both solvers turn the same spine, so whichever is disabled first must not leave its share of the
// turn behind for the other to restore.
TEST(AimIK, SolversSharingABoneUnwindInAnyOrder) {
    struct Case {
        bool lookFirst;
    };
    for (Case c : {Case{true}, Case{false}}) {
        AimFixture f;
        Quat rest = f.spine->localRotation();
        Transform* head = f.Bone("Head", f.spine, Vec3(0, 0.4f, 0));
        auto* look = f.root->AddComponent<LookAtIK>();
        look->SetHead(head);
        look->SetSpine({f.spine});
        // Lies to the left while the aim target lies to the right, so the two solvers pull the
        // spine different ways.
        look->IKPosition = Vec3(-4, 2, 2);
        f.target->SetPosition(Vec3(5, 0, 5));
        f.Frames(3);
        ASSERT_GT(Angle(f.spine->localRotation(), rest), 5.0f);
        if (c.lookFirst) {
            look->SetEnabled(false);
            // Leaves the remaining solver to work alone for two frames before it is disabled as
            // well.
            f.Frames(2);
            f.aim->SetEnabled(false);
        } else {
            f.aim->SetEnabled(false);
            f.Frames(2);
            look->SetEnabled(false);
        }
        f.Frames(1);
        EXPECT_EQ(f.spine->localRotation(), rest) << (c.lookFirst ? "look-at off first" : "aim off first");
        // The head was built without a rotation, so it must be back at identity too.
        EXPECT_EQ(head->localRotation(), Identity());
    }
}

}  // namespace
}  // namespace engine
