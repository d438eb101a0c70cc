/*
 * Checks how a follow rig places the main camera. RigFixture sets up a camera, a target and a rig
 * on separate objects; a test changes the target or the rig's settings, steps the world, and reads
 * the pose that arrived at the camera. Changes reach the camera only through a step, so each check
 * follows a call to Frames. The tests cover framing, noise, impulses, damping, obstruction and the
 * choice between two rigs.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A main camera, a follow camera on its own object and a target to follow.
struct RigFixture {
    World world;
    Camera* camera = nullptr;
    FollowCamera* rig = nullptr;
    GameObject* target = nullptr;

    // The seed goes to the world, which is where the noise test gets its repeatable and its
    // differing shakes from.
    explicit RigFixture(uint64_t seed = 7) : world(seed) {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        target = world.CreateObject("CameraTarget");
        GameObject* v = world.CreateObject("Follow Camera");
        rig = v->AddComponent<FollowCamera>();
        // The rig reads this transform again in later frames, so moving the target is enough and
        // the target has to outlive its being followed.
        rig->SetFollow(&target->transform());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
};

// Compares axis by axis, so a failure shows which one is off. The tolerance holds for each axis
// and not for the distance.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(FollowCamera, FramingPutsTheCameraWhereTheValuesSay) {
    struct Case {
        const char* name;
        Vec3 targetPosition, targetEuler;
        float distance;
        Vec3 shoulder;
        // The side slides the shoulder's x from left at 0 to right at 1. With an offset of 0.5 the
        // values 0, 0.5 and 1 give -0.5, 0 and 0.5.
        float arm, side;
        Vec3 expected;
    };
    // In the level case the target (0, 1, 0) plus the shoulder (0.5, 1, 0) less 5 along forward
    // gives (0.5, 2, -5). Yaw turns the shoulder offset but pitch does not: in the pitched case
    // its height stays 1.0, while the arm and the distance tilt by 30 degrees, giving y = 1 +
    // 0.346 + 2.5 = 3.846 and z = 0.2 - 4.33 = -4.13.
    const Case cases[] = {
        {"level, right shoulder", {0, 1, 0}, {0, 0, 0}, 5, {0.5f, 1.0f, 0}, 0, 1, {0.5f, 2, -5}},
        {"left shoulder", {0, 1, 0}, {0, 0, 0}, 5, {0.5f, 1.0f, 0}, 0, 0, {-0.5f, 2, -5}},
        {"centred", {0, 1, 0}, {0, 0, 0}, 5, {0.5f, 1.0f, 0}, 0, 0.5f, {0, 2, -5}},
        {"aiming close", {2, 0, 3}, {0, 0, 0}, 1, {0.3f, 0.4f, 0.2f}, 0, 1, {2.3f, 0.4f, 2.2f}},
        {"facing +X", {0, 1, 0}, {0, 90, 0}, 5, {0.5f, 1.0f, 0}, 0, 1, {-5, 2, -0.5f}},
        {"pitched down with an arm", {0, 0, 0}, {30, 0, 0}, 5, {0.5f, 1.0f, 0}, 0.4f, 1,
         {0.5f, 1.0f + 0.4f * 0.8660254f + 5 * 0.5f, 0.4f * 0.5f - 5 * 0.8660254f}},
        {"focus framing", {0, 0, 0}, {0, 180, 0}, 0, {0, 0.5f, 0}, 0, 1, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        RigFixture f;
        f.target->transform().SetPositionAndRotation(c.targetPosition, Euler(c.targetEuler));
        f.rig->framing.cameraDistance = c.distance;
        f.rig->framing.shoulderOffset = c.shoulder;
        f.rig->framing.verticalArmLength = c.arm;
        f.rig->framing.cameraSide = c.side;
        f.Frames(1);
        ExpectNear(f.camera->transform().position(), c.expected, 1e-4f, c.name);
        // The camera takes the target's rotation as it is and does not turn to look at the target,
        // which stays off centre when there is a shoulder offset.
        EXPECT_LT(Angle(f.camera->transform().rotation(), Euler(c.targetEuler)), 0.01f) << c.name;
    }
}

TEST(FollowCamera, CentreRayRunsAlongTheTargetsForwardFromTheCamera) {
    RigFixture f;
    f.target->transform().SetPositionAndRotation(Vec3(3, 1, -2), Euler(-10, 35, 0));
    f.Frames(1);
    Ray r = f.camera->ScreenPointToRay(Vec2(f.camera->pixelWidth() * 0.5f, f.camera->pixelHeight() * 0.5f));
    Vec3 forward = f.target->transform().forward();
    ExpectNear(r.direction, forward, 1e-5f, "direction");
    // The ray begins on the near plane, so that distance is added to the rig's position before
    // comparing.
    ExpectNear(r.origin, f.rig->rawPose().position + forward * f.camera->nearClipPlane, 1e-4f, "origin");
}

TEST(FollowCamera, FollowsAMovingTargetAndNewFramingEachFrame) {
    RigFixture f;
    f.rig->framing.shoulderOffset = Vec3(0, 0, 0);
    f.rig->framing.verticalArmLength = 0;
    f.rig->framing.cameraDistance = 4;
    f.Frames(1);
    ExpectNear(f.camera->transform().position(), Vec3(0, 0, -4), 1e-5f, "first frame");
    f.target->transform().SetPosition(Vec3(10, 0, 0));
    f.rig->framing.cameraDistance = 1;
    f.Frames(1);
    // Both changes are taken in the same frame: 10 from the new target position and -1 from the
    // new distance, with nothing left of the old -4.
    ExpectNear(f.camera->transform().position(), Vec3(10, 0, -1), 1e-5f, "after the move");
    // A new follow target is taken at once.
    GameObject* focus = f.world.CreateObject("Focus");
    focus->transform().SetPosition(Vec3(0, 0, 20));
    f.rig->SetFollow(&focus->transform());
    f.Frames(1);
    // The distance of 1 is still in force, so the camera stands at 20 - 1 = 19.
    ExpectNear(f.camera->transform().position(), Vec3(0, 0, 19), 1e-5f, "focus");
}

TEST(FollowCamera, NoiseShakesOnlyWhileItsGainIsSetAndRepeatsFromASeed) {
    // Each run builds a world of its own, so nothing but the seed, the gain and the number of
    // frames can make two results differ.
    auto run = [](uint64_t worldSeed, float gain, int frames) {
        RigFixture f(worldSeed);
        f.rig->noise.amplitudeGain = gain;
        f.Frames(frames);
        return std::make_pair(f.camera->transform().position(), f.camera->transform().rotation());
    };
    auto still = run(1, 0.0f, 20);
    // These are the default framing values with the target at the origin: the shoulder's -0.4 and
    // the arm's 0.4 cancel out in height, and the distance is 2.
    ExpectNear(still.first, Vec3(0.5f, -0.4f + 0.4f, -2.0f), 1e-5f, "no gain");

    auto a = run(1, 6.0f, 20);
    auto b = run(1, 6.0f, 20);
    auto c = run(2, 6.0f, 20);
    // Exact equality is meant here: the same seed has to give the same shake to the last bit.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(Distance(a.first, still.first), 1e-3f);
    EXPECT_GT(Angle(a.second, still.second), 0.1f);
    EXPECT_NE(a.first, c.first);  // another seed, another shake

    RigFixture f;
    f.rig->noise.amplitudeGain = 6.0f;
    f.Frames(10);
    f.rig->noise.amplitudeGain = 0.0f;
    f.Frames(1);
    // The shake is added to a fresh pose in each frame and does not pile up, so one frame without
    // gain brings the camera back. The result can be compared with another world's, because
    // without gain the seed plays no part.
    ExpectNear(f.camera->transform().position(), still.first, 1e-5f, "gain back to 0");
}

TEST(FollowCamera, ImpulseDisplacesTheCameraAlongItsVelocityThenFades) {
    RigFixture f;
    // The listener sits on the rig's object, which is how an impulse from the bullet finds its way
    // into this rig's camera.
    f.rig->gameObject()->AddComponent<CameraImpulseListener>();
    GameObject* bullet = f.world.CreateObject("Bullet");
    auto* source = bullet->AddComponent<CameraImpulseSource>();
    source->definition.frequency = 0.0f;  // a plain bump
    source->definition.sustainTime = 0.1f;
    source->definition.decayTime = 0.2f;
    f.Frames(1);
    // Taken after one frame, when the rig has placed the camera; before that it would still be the
    // camera's starting pose.
    Vec3 rest = f.camera->transform().position();

    source->GenerateImpulse(Vec3(0, -0.3f, 0));
    f.Frames(1);
    // One frame is about 0.017 s, well inside the 0.1 s of sustain, so the full displacement is
    // expected.
    ExpectNear(f.camera->transform().position(), rest + Vec3(0, -0.3f, 0), 1e-5f, "during sustain");
    ExpectNear(f.rig->transform().position(), rest, 1e-5f, "the rig's own pose stays clean");
    // Thirty frames are 0.5 s, more than the 0.1 s of sustain and 0.2 s of decay together.
    f.Frames(30);
    ExpectNear(f.camera->transform().position(), rest, 1e-6f, "after it faded");
    // A faded impulse must be removed and not merely add zero, or the list would grow with each
    // shot.
    EXPECT_EQ(f.world.GetSystem<CameraRigSystem>()->activeImpulseCount(), 0u);

    // Out of reach: radius 100 plus 100 of dissipation.
    bullet->transform().SetPosition(Vec3(0, 0, 500));
    // At 500 units the bullet is beyond the reach of 200, so even this much stronger impulse must
    // leave no trace.
    source->GenerateImpulse(5.0f);
    f.Frames(1);
    ExpectNear(f.camera->transform().position(), rest, 1e-6f, "too far");
}

TEST(FollowCamera, DampingLagsBehindAndSettles) {
    RigFixture f;
    f.rig->framing.damping = Vec3(0.5f);
    f.Frames(1);
    // The first frame has to land on the full pose without lag, since the last check measures from
    // here.
    Vec3 start = f.camera->transform().position();
    f.target->transform().SetPosition(Vec3(0, 0, 10));
    f.Frames(1);
    float moved = f.camera->transform().position().z - start.z;
    EXPECT_GT(moved, 0.0f);
    // The target jumped by 10, so a move of less than 2 in one frame shows that the camera trails
    // behind.
    EXPECT_LT(moved, 2.0f);
    // Two seconds, four times the damping value, are enough to come within a thousandth of the
    // goal.
    f.Frames(120);
    ExpectNear(f.camera->transform().position(), start + Vec3(0, 0, 10), 1e-3f, "settled");
}

TEST(FollowCamera, ObstructionPullsTheCameraTowardsTheHand) {
    RigFixture f;
    f.rig->framing.shoulderOffset = Vec3(0);
    f.rig->framing.verticalArmLength = 0;
    f.rig->framing.cameraDistance = 5;
    // The returned value replaces the distance of 5. With shoulder and arm at zero the hand lies
    // on the target, so the camera ends up 1.5 behind it.
    f.rig->obstruction = [](const Vec3&, const Vec3&, float, float) { return 1.5f; };
    f.Frames(1);
    ExpectNear(f.camera->transform().position(), Vec3(0, 0, -1.5f), 1e-5f, "blocked");
}

TEST(FollowCamera, HighestPriorityDrivesTheCamera) {
    RigFixture f;
    GameObject* other = f.world.CreateObject("Other");
    GameObject* otherTarget = f.world.CreateObject("OtherTarget");
    otherTarget->transform().SetPosition(Vec3(50, 0, 0));
    auto* second = other->AddComponent<FollowCamera>();
    second->SetFollow(&otherTarget->transform());
    f.Frames(1);
    EXPECT_TRUE(second->isLive());  // equal priority: enabled last
    // The target's 50 plus the default shoulder offset of 0.5.
    EXPECT_NEAR(f.camera->transform().position().x, 50.5f, 1e-4f);
    // Higher than the priority the second rig was created with, so it outweighs having been
    // enabled last. The camera jumps over within one frame, without a blend.
    f.rig->priority = 20;
    f.Frames(1);
    EXPECT_EQ(FollowCamera::Live(f.world), f.rig);
    EXPECT_NEAR(f.camera->transform().position().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
