/*
 * Tests for hit reactions on a chain of three spine bones. A push given to Hit bends the struck
 * bone and, by less, its parents; stepping the world then carries the bend through its envelope
 * and back to the built pose. Bend reads the chest's local rotation, so it shows the chest's own
 * share without what it inherits from its parents.
 */
#include <gtest/gtest.h>

#include "IKFixture.h"
#include "engine/ik/HitReaction.h"
#include "engine/ik/IKSystem.h"

namespace engine {
namespace {

using testing::IKFixture;
using testing::kDt;

struct HitFixture : IKFixture {
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* chest = nullptr;
    HitReaction* reaction = nullptr;

    HitFixture() {
        hips = Bone("Hips", nullptr, Vec3(0, 1.0f, 0));
        spine = Bone("Spine_01", hips, Vec3(0, 0.2f, 0));
        chest = Bone("Spine_02", spine, Vec3(0, 0.2f, 0));
        reaction = root->AddComponent<HitReaction>();
    }
    float Bend() const { return Angle(chest->localRotation(), Identity()); }
};

TEST(HitReaction, EnvelopeRisesThenDiesAway) {
    HitFixture f;
    f.reaction->duration = 0.4f;
    f.reaction->riseTime = 0.1f;
    struct Case {
        float t, share;
    };
    // Halfway up the 0.1 s rise the share is 0.5; at 0.25 s, 0.15 s into the 0.3 s fall, it is 0.5
    // again. Times before the hit or past the duration give zero.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.25f, 0.5f}, Case{0.4f, 0},
                   Case{2, 0}})
        EXPECT_NEAR(f.reaction->Envelope(c.t), c.share, 1e-5f) << "t " << c.t;
}

TEST(HitReaction, BendsTheStruckBoneAndDecaysToZero) {
    HitFixture f;
    f.reaction->riseTime = 0.06f;
    f.Frames(1);
    Vec3 restPosition = f.chest->localPosition();
    // A push backwards at chest height, in front of the bone's pivot.
    ASSERT_TRUE(f.reaction->Hit(f.chest, Vec3(0, 0, -20), Vec3(0, 1.6f, 0.1f)));
    f.Frames(3);  // 0.06 s: at full strength
    EXPECT_NEAR(f.Bend(), 10.0f, 0.02f);
    EXPECT_NEAR(Angle(f.spine->localRotation(), Identity()), 5.0f, 0.02f);  // each parent half as much
    EXPECT_NEAR(Angle(f.hips->localRotation(), Identity()), 2.5f, 0.02f);
    EXPECT_EQ(f.root->transform().localRotation(), Identity());  // never the character's own object
    EXPECT_LT(f.chest->localPosition().z, restPosition.z);
    // The top of the chest goes back with the push.
    EXPECT_LT((f.chest->rotation() * vec3::up).z, 0.0f);

    // From the peak on the bend may only shrink. The 20 frames last 0.4 s, by which time the hit
    // must have expired and the pose must equal the rest pose exactly.
    float previous = f.Bend();
    for (int i = 0; i < 20; ++i) {
        f.Frames(1);
        EXPECT_LE(f.Bend(), previous + 1e-4f) << "frame " << i;
        previous = f.Bend();
    }
    EXPECT_EQ(f.reaction->activeHitCount(), 0);
    EXPECT_EQ(f.chest->localRotation(), Identity());
    EXPECT_EQ(f.spine->localRotation(), Identity());
    EXPECT_EQ(f.chest->localPosition(), restPosition);
}

TEST(HitReaction, HoldsAtTimeScaleZeroAndIgnoresStrangers) {
    HitFixture f;
    ASSERT_TRUE(f.reaction->Hit(f.chest, Vec3(30, 0, 0), Vec3(0, 1.4f, 0.1f)));
    f.Frames(2);
    float bend = f.Bend();
    // The reaction runs on scaled time, so a whole second of frames at scale zero leaves the bend
    // where it was.
    f.world.time.timeScale = 0.0f;
    f.Frames(50);
    EXPECT_NEAR(f.Bend(), bend, 1e-4f);

    // Hit refuses a transform outside the character, the character's own root, a zero push and a
    // null bone. The cast picks the Transform overload, as a bare nullptr would fit the Collider
    // one too.
    Transform* stranger = f.Point("Elsewhere", Vec3(0, 1, 0));
    EXPECT_FALSE(f.reaction->Hit(stranger, Vec3(30, 0, 0), Vec3(0)));
    EXPECT_FALSE(f.reaction->Hit(&f.root->transform(), Vec3(30, 0, 0), Vec3(0)));
    EXPECT_FALSE(f.reaction->Hit(f.chest, Vec3(0), Vec3(0)));
    EXPECT_FALSE(f.reaction->Hit(static_cast<Transform*>(nullptr), Vec3(1), Vec3(0)));
}

TEST(HitReaction, ColliderHitsGoThroughTheWorldsResolver) {
    HitFixture f;
    alignas(16) unsigned char storage[64] = {};
    Collider* collider = reinterpret_cast<Collider*>(storage);

    // With no resolver set there is no bone to find for a collider, so the hit is refused and
    // nothing starts.
    EXPECT_FALSE(f.reaction->Hit(collider, Vec3(0, 0, -20), Vec3(0, 1.6f, 0.1f)));
    EXPECT_EQ(f.reaction->activeHitCount(), 0);

    Collider* seen = nullptr;
    // The resolver is set on the world's IKSystem, not on the reaction. It captures locals by
    // reference, so it must not be called after this test returns.
    f.world.GetOrCreateSystem<IKSystem>().SetColliderResolver([&](Collider& c) {
        seen = &c;
        return f.chest;
    });
    EXPECT_TRUE(f.reaction->Hit(collider, Vec3(0, 0, -20), Vec3(0, 1.6f, 0.1f)));
    EXPECT_EQ(seen, collider);
    f.Frames(3);
    EXPECT_GT(f.Bend(), 5.0f);
}

}  // namespace
}  // namespace engine
