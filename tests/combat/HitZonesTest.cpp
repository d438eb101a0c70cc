/*
 * Checks that cutting a body part detaches it, takes an uncut dependent along and removes the
 * piece later, and that a surface impact plays a sound before its object goes away. Limbs builds a
 * small zombie hierarchy in which the cuttable pieces are separate, inactive objects linked to
 * limbs. Tests call Cut directly, read the flags and the blood counter, then advance the world in
 * fixed steps to reach the timed removals.
 */
#include <gtest/gtest.h>

#include "WeaponTestKit.h"
#include "combat/effects/SurfaceImpact.h"
#include "combat/weapons/BodyPart.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Rigidbody.h"

using namespace weapon_tests;
using Character_Controller::BodyPart;

namespace {

constexpr float kDt = 0.25f;

struct Limbs {
    engine::World world{5};
    engine::GameObject* zombie = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* hand = nullptr;
    BodyPart* armPart = nullptr;
    BodyPart* handPart = nullptr;
    int blood = 0;

    Limbs() {
        zombie = world.CreateObject("Zombie");
        engine::GameObject* shoulder = world.CreateObject("Shoulder", &zombie->transform());
        arm = world.CreateObject("Arm", &shoulder->transform());
        hand = world.CreateObject("Hand", &arm->transform());
        armPart = Part("CutArm", arm);
        handPart = Part("CutHand", hand);
        armPart->dependentBodyPart.Reset(handPart);
        // Counts splashes through the captured this, so a Limbs must stay where it was built while
        // the callback can still run.
        armPart->bloodSplash = [this](engine::World& w) {
            ++blood;
            return w.CreateObject("Blood");
        };
    }

    BodyPart* Part(const char* name, engine::GameObject* limb) {
        engine::GameObject* o = world.CreateObject(name, &zombie->transform());
        o->AddComponent<engine::Rigidbody>();
        auto* part = o->AddComponent<BodyPart>();
        part->parent.Reset(limb);
        // The piece starts hidden; the first test relies on this when it expects Cut to activate
        // it.
        o->SetActive(false);
        return part;
    }
};

}  // namespace

TEST(BodyPart, CuttingALimbTakesItsStillAttachedDependentWithIt) {
    Limbs l;
    l.armPart->Cut(Vec3(1.0f, 0.0f, 0.0f), 100.0f);
    EXPECT_TRUE(l.armPart->cut());
    EXPECT_TRUE(l.handPart->cut());
    EXPECT_TRUE(l.armPart->gameObject()->activeSelf());
    EXPECT_EQ(l.armPart->gameObject()->parent(), nullptr);
    EXPECT_FALSE(l.armPart->body->isKinematic());
    EXPECT_FALSE(l.arm->activeSelf());
    EXPECT_EQ(l.arm->transform().localScale(), Vec3(0.01f, 0.01f, 1.0f));
    EXPECT_EQ(l.blood, 1);
    // A raw pointer would dangle once the piece is destroyed, so a handle watches it. 39 steps of
    // 0.25 s reach 9.75 s and the fortieth reaches 10 s.
    engine::Handle<engine::GameObject> piece(l.armPart->gameObject());
    for (int i = 0; i < 39; ++i) l.world.Step(kDt);
    EXPECT_TRUE(piece);
    l.world.Step(kDt);
    EXPECT_FALSE(piece) << "gone ten seconds after the cut";
}

TEST(BodyPart, ADependentCutFirstLeavesOnlyTheOtherForLaterAndNothingIsCutTwice) {
    Limbs l;
    l.handPart->Cut(Vec3(0.0f, 1.0f, 0.0f), 50.0f);
    EXPECT_TRUE(l.handPart->cut());
    EXPECT_FALSE(l.armPart->cut());
    l.armPart->Cut(Vec3(1.0f, 0.0f, 0.0f), 100.0f);
    // The repeat must do nothing: a second splash would bring blood to 2.
    l.armPart->Cut(Vec3(1.0f, 0.0f, 0.0f), 100.0f);
    EXPECT_TRUE(l.armPart->cut());
    EXPECT_EQ(l.blood, 1);
}

TEST(SurfaceImpact, PlaysOneOfItsSoundsOnceAndGoesAfterItsTime) {
    engine::World world(9);
    engine::GameObject* o = world.CreateObject("ConcreteImpact");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnStart = false;
    // Starts true so that the later check proves the component turned looping off.
    source->loop = true;
    auto* impact = o->AddComponent<Character_Controller::SurfaceImpact>();
    impact->destroyAfter = 1.0f;
    impact->impactSound = {engine::MakeAudioClip("a", 0.3f), engine::MakeAudioClip("b", 0.3f)};
    engine::Handle<engine::GameObject> held(o);
    world.Step(kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_TRUE(source->clip->id == "a" || source->clip->id == "b");
    for (int i = 0; i < 4; ++i) world.Step(kDt);
    EXPECT_FALSE(held);
}
