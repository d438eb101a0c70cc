/*
 * Sets off barrels and gas tanks in a stepped world and measures in frames how long each lasts and
 * what it sets off in turn; pick-ups are tested here as well. The chain tests place explosives at
 * chosen distances, hit the first one and step until its handle goes empty. Handles are taken
 * before the first hit, because a plain pointer cannot tell that its object has been destroyed.
 * Successive waits run on the same world, so each count starts where the one before it ended.
 */
#include <gtest/gtest.h>

#include "WeaponTestKit.h"
#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "combat/weapons/GasTankScript.h"
#include "combat/weapons/PickedItems.h"
#include "combat/weapons/ShootingTarget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Light.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Outline.h"

using namespace weapon_tests;

namespace {

constexpr float kDt = 1.0f / 100.0f;

// Builds what barrels and tanks have in common. The callers open a build first and add their
// script last, so the collider, body, area and outline are already there when the script is added.
engine::GameObject* Explosive(FightWorld& f, const char* tag, const Vec3& at) {
    engine::GameObject* o = f.world.CreateObject(tag);
    o->SetTag(tag);
    o->SetLayer(Character_Controller::CombatLayers::Prop);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor a blast shifts it and the distances the tests rely on
    // hold.
    body->SetIsKinematic(true);
    auto* area = o->AddComponent<Character_Controller::ExplosionAffectedArea>();
    area->radius = 6.0f;
    area->effectDamageInSec = 60.0f;
    o->AddComponent<engine::Outline>()->SetEnabled(false);
    return o;
}

ExplosiveBarrelScript* Barrel(FightWorld& f, const Vec3& at) {
    f.world.BeginBuild();
    engine::GameObject* o = Explosive(f, ExplosiveBarrelScript::kTag, at);
    auto* barrel = o->AddComponent<ExplosiveBarrelScript>();
    f.world.EndBuild();
    return barrel;
}

GasTankScript* Tank(FightWorld& f, const Vec3& at, float timer) {
    f.world.BeginBuild();
    engine::GameObject* o = Explosive(f, GasTankScript::kTag, at);
    auto* tank = o->AddComponent<GasTankScript>();
    // Set before the build ends, so the tank starts with the test's timer and not its default.
    tank->explosionTimer = timer;
    f.world.EndBuild();
    return tank;
}

// Frames until the object is gone, or -1.
int FramesUntilGone(FightWorld& f, engine::Handle<engine::GameObject> o, int maxFrames = 1000) {
    for (int i = 1; i <= maxFrames; ++i) {
        f.world.Step(kDt);
        if (!o) return i;
    }
    return -1;
}

}  // namespace

TEST(ExplosiveBarrel, ShotBarrelGoesOffWithinItsDelayAndSetsOffItsNeighbour) {
    // The delay differs with the seed, so the test accepts a range and tries several seeds.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        FightWorld f;
        f.world.Seed(seed);
        f.Ground();
        ExplosiveBarrelScript* first = Barrel(f, Vec3(0.0f, 0.5f, 0.0f));
        // This neighbour at 8 units must be set off, while the barrel at 40 must stay untouched.
        ExplosiveBarrelScript* second = Barrel(f, Vec3(8.0f, 0.5f, 0.0f));
        ExplosiveBarrelScript* far = Barrel(f, Vec3(40.0f, 0.5f, 0.0f));
        engine::Handle<engine::GameObject> a(first->gameObject()), b(second->gameObject()), c(far->gameObject());
        StandInZombie* z = f.Zombie(Vec3(2.0f, 0.5f, 0.0f));
        first->TakeHit(999, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
        const int firstFrames = FramesUntilGone(f, a);
        EXPECT_GE(firstFrames, 5) << "seed " << seed;
        EXPECT_LE(firstFrames, 27) << "seed " << seed;
        // Read before the second barrel goes off, so the single hit comes from the first.
        EXPECT_EQ(z->plainHits.size(), 1u);
        // Counted from the end of the first barrel: the neighbour has its own delay in the same
        // range and does not vanish together with it.
        const int secondFrames = FramesUntilGone(f, b);
        EXPECT_GE(secondFrames, 5) << "seed " << seed;
        EXPECT_LE(secondFrames, 27) << "seed " << seed;
        EXPECT_TRUE(c) << "beyond the radius";
        EXPECT_FALSE(far->explode);
    }
}

// A blast shortens the fuse of a tank that is not burning yet, but leaves a running timer alone.
TEST(ExplosiveBarrel, TankSetOffByABarrelBurnsFiveHundredthsOfASecondUnlessBurningAlready) {
    struct Case { bool burningAlready; int minFrames; int maxFrames; };
    // The second range follows from the 2 second timer: 200 frames, less the one stepped before
    // the barrel is hit and the 5 to 27 the barrel takes, leaves roughly 172 to 194.
    for (auto c : {Case{false, 5, 8}, Case{true, 150, 200}}) {
        FightWorld f;
        f.Ground();
        ExplosiveBarrelScript* barrel = Barrel(f, Vec3(0.0f, 0.5f, 0.0f));
        GasTankScript* tank = Tank(f, Vec3(5.0f, 0.5f, 0.0f), 2.0f);
        engine::Handle<engine::GameObject> b(barrel->gameObject()), t(tank->gameObject());
        if (c.burningAlready) {
            tank->TakeHit(1, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
            // One frame passes so that the tank is already burning when the barrel is hit.
            f.world.Step(kDt);
        }
        barrel->TakeHit(1, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
        ASSERT_GT(FramesUntilGone(f, b), 0);
        const int frames = FramesUntilGone(f, t);
        EXPECT_GE(frames, c.minFrames) << "burning already " << c.burningAlready;
        EXPECT_LE(frames, c.maxFrames) << "burning already " << c.burningAlready;
    }
}

// The first tank stands between the other two, 4 units from each, and must set off both when it
// goes.
TEST(GasTank, TankChainKeepsEachTanksOwnTimerAndSetsOffBarrels) {
    FightWorld f;
    f.Ground();
    GasTankScript* first = Tank(f, Vec3(0.0f, 0.5f, 0.0f), 0.5f);
    GasTankScript* second = Tank(f, Vec3(4.0f, 0.5f, 0.0f), 1.0f);
    ExplosiveBarrelScript* barrel = Barrel(f, Vec3(-4.0f, 0.5f, 0.0f));
    engine::Handle<engine::GameObject> a(first->gameObject()), b(second->gameObject()), c(barrel->gameObject());
    first->TakeHit(1, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
    const int firstFrames = FramesUntilGone(f, a);
    // Half a second is 50 frames, and one more passes before the object is seen to be gone.
    EXPECT_NEAR(firstFrames, 51, 2);
    // Both flags are read as soon as the first tank is gone, before either neighbour has had time
    // to explode.
    EXPECT_TRUE(second->isHit);
    EXPECT_TRUE(barrel->explode);
    const int secondFrames = FramesUntilGone(f, b);
    EXPECT_NEAR(secondFrames, 101, 3);  // its own second, not the barrel's short fuse
    // The barrel's fuse is shorter than the second tank's full second, so it has gone off in the
    // meantime without cutting that second short.
    EXPECT_FALSE(c);
}

// A tag does not guarantee the component that usually goes with it. The bare objects must be
// passed over without ending the blast, so that the real target is still hit.
TEST(ExplosiveBarrel, TaggedNeighboursWithoutTheirComponentAreSkippedAndTargetsFall) {
    FightWorld f;
    f.Ground();
    ExplosiveBarrelScript* barrel = Barrel(f, Vec3(0.0f, 0.5f, 0.0f));
    engine::Handle<engine::GameObject> b(barrel->gameObject());
    for (const char* tag : {ExplosiveBarrelScript::kTag, GasTankScript::kTag, Character_Controller::ShootingTarget::kTag}) {
        engine::GameObject* bare = f.world.CreateObject(std::string("Bare ") + tag);
        bare->SetTag(tag);
        bare->transform().SetPosition(Vec3(2.0f, 0.5f, 0.0f));
        bare->AddComponent<engine::BoxCollider>();
    }
    engine::GameObject* plate = f.world.CreateObject("Target");
    plate->SetTag(Character_Controller::ShootingTarget::kTag);
    plate->transform().SetPosition(Vec3(0.0f, 0.5f, 3.0f));
    plate->AddComponent<engine::BoxCollider>();
    auto* target = plate->AddComponent<Character_Controller::ShootingTarget>();
    barrel->TakeHit(1, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
    EXPECT_GT(FramesUntilGone(f, b), 0);
    EXPECT_TRUE(target->isHit);
    // A full second, to let the plate finish falling.
    f.Steps(100, kDt);
    // Angles are read back from 0 to 360, so 270 is a tilt of minus 90 degrees about x.
    EXPECT_NEAR(engine::EulerAngles(plate->transform().rotation()).x, 270.0f, 0.5f);
}

// The outline starts switched off, so the first check can pass only if the call turned it on.
TEST(ExplosiveBarrel, HighlightSwitchesItsOutline) {
    FightWorld f;
    ExplosiveBarrelScript* barrel = Barrel(f, Vec3(0.0f));
    auto* outline = barrel->GetComponent<engine::Outline>();
    barrel->SetHighlighted(true);
    EXPECT_TRUE(outline->enabled());
    barrel->SetHighlighted(false);
    EXPECT_FALSE(outline->enabled());
}

// An item that is destroyed on pick-up applies once even if it is entered twice in one step; one
// that stays applies on each entry, three times for three.
TEST(PickedItems, ThePlayerTakesItOnceAndZombiesPassThrough) {
    struct Case { bool destroyOnPick; int entries; size_t applied; bool stays; };
    for (auto c : {Case{true, 1, 1, false}, Case{true, 2, 1, false}, Case{false, 3, 3, true}}) {
        FightWorld f;
        engine::GameObject* pickup = f.world.CreateObject("HealthPickup");
        pickup->SetLayer(Character_Controller::CombatLayers::Pickup);
        auto* trigger = pickup->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        auto* item = pickup->AddComponent<Character_Controller::PickedItems>();
        item->itemsEffect = Character_Controller::ItemEffect::Heal;
        item->effectValue = 25.0f;
        item->destroyOnPick = c.destroyOnPick;
        // Tells whether the pick-up still exists after it may have been destroyed.
        engine::Handle<engine::GameObject> held(pickup);
        engine::GameObject* p = f.world.CreateObject("Player");
        p->transform().SetPosition(Vec3(50.0f, 0.0f, 0.0f));  // only the entries below reach it
        auto* player = p->AddComponent<StandInPlayer>();
        auto* body = p->AddComponent<engine::BoxCollider>();
        // The zombie enters first. If it could take the item, the player's count or the item's
        // survival would come out wrong below.
        engine::GameObject* zombie = f.Zombie(Vec3(0.0f))->gameObject();
        // Two triggers in one step before the pick-up is gone, or entries on later frames.
        item->OnTriggerEnter(*zombie->GetComponentInChildren<engine::BoxCollider>());
        for (int i = 0; i < c.entries; ++i) {
            if (held) item->OnTriggerEnter(*body);
            // Skips the step after the first of two entries, so the second one arrives while the
            // object still exists.
            if (c.destroyOnPick && i == 0 && c.entries > 1) continue;  // same step
            f.world.Step(kDt);
        }
        EXPECT_EQ(player->picked.size(), c.applied) << "entries " << c.entries;
        // One more frame, so that a destruction still pending is done before the handle is read.
        f.world.Step(kDt);
        EXPECT_EQ(static_cast<bool>(held), c.stays);
    }
}

// The body is not kinematic here and has no gravity, so movement can only come from the tank's own
// thrust.
TEST(GasTank, BurningTankLightsUpHissesSpinsAndFliesOnItsThrust) {
    FightWorld f;
    f.world.BeginBuild();
    engine::GameObject* o = f.world.CreateObject(GasTankScript::kTag);
    o->SetTag(GasTankScript::kTag);
    o->transform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    o->AddComponent<engine::BoxCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* light = f.world.CreateObject("Light", &o->transform())->AddComponent<engine::Light>();
    // Starts lit, so the zero read after the first step shows that the tank itself turned it off.
    light->intensity = 1.0f;
    auto* flame = f.world.CreateObject("Flame", &o->transform())->AddComponent<engine::ParticleSystem>();
    flame->playOnAwake = false;
    auto* hiss = o->AddComponent<engine::AudioSource>();
    hiss->playOnStart = false;
    // Longer than the second of burning that follows, so the sound cannot have run out when it is
    // checked.
    hiss->clip = engine::MakeAudioClip("hiss", 5.0f);
    auto* tank = o->AddComponent<GasTankScript>();
    // Far longer than the test runs, so the tank does not explode before it is examined.
    tank->explosionTimer = 10.0f;
    tank->moveSpeed = 10.0f;
    tank->maxRotationSpeed = 0.05f;
    tank->lightObject.Reset(light);
    tank->flameParticles.Reset(flame);
    tank->flameSound.Reset(hiss);
    f.world.EndBuild();
    f.world.Step(kDt);
    EXPECT_EQ(light->intensity, 0.0f) << "dark until it burns";
    EXPECT_GE(tank->spinDirection, -50.0f);
    EXPECT_LE(tank->spinDirection, 49.0f);
    tank->TakeHit(1, nullptr, Vec3(0.0f), 0.0f, Vec3(0.0f));
    f.Steps(100, kDt);
    EXPECT_EQ(light->intensity, GasTankScript::kBurningLight);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_TRUE(hiss->isPlaying());
    // One second of burning at half a pitch per second raises the pitch from 1 to 1.5.
    EXPECT_NEAR(hiss->pitch(), 1.5f, 0.02f) << "half a pitch a second";
    EXPECT_FLOAT_EQ(tank->spin, 0.05f) << "spin capped";
    EXPECT_GT(engine::Distance(o->transform().position(), Vec3(0.0f, 5.0f, 0.0f)), 0.1f) << "thrust moves it";
}
