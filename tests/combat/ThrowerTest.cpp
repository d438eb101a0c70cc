#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WeaponTestKit.h"
#include "combat/effects/ArtilleryProjectileEffectedArea.h"
#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/TrajectorySimulation.h"
#include "data/EquipmentScriptable.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace weapon_tests;
using Character_Controller::Artillery;
using Character_Controller::ArtilleryProjectile;

namespace {

// Fixed step of 0.02 s; the frame counts in these tests are chosen against it.
constexpr float kDt = 1.0f / 50.0f;

// A thrower at head height over a flat plane, its target on the plane.
struct Throw {
    // Declared first, so the world is destroyed after the handles and pointers below that refer
    // into it.
    FightWorld f;
    Artillery* artillery = nullptr;
    ArtilleryProjectile* armed = nullptr;
    engine::GameObject* target = nullptr;
    Character_Controller::TrajectorySimulation* preview = nullptr;
    std::vector<Vec3> flight;  // where the thrown grenade was, frame by frame
    // Filled by launchTemplate on each throw and false once the object is destroyed, so it tells
    // both "nothing thrown" and "already exploded".
    engine::Handle<engine::GameObject> grenade;
    // Shared with the armed projectile, so a test can add grenade definitions after construction
    // and still have them seen at launch.
    std::shared_ptr<Quellmarch::EquipmentScriptable> equipment = std::make_shared<Quellmarch::EquipmentScriptable>();

    // Builds the whole scene and runs one frame, so a test starts with components that have
    // already been through a step. The launch callback captures this, so a Throw has to stay where
    // it was constructed: use it as a local and don't copy or move it.
    explicit Throw(const Vec3& targetAt, float angle = 35.0f) {
        f.Ground();
        target = f.world.CreateObject("GrenadeTarget");
        target->transform().SetPosition(targetAt);
        auto* projectileTarget = target->AddComponent<Character_Controller::ProjectileTarget>();
        projectileTarget->aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
        engine::GameObject* mark = f.world.CreateObject("Mark", &target->transform());
        mark->AddComponent<engine::ParticleSystem>()->playOnAwake = false;

        engine::GameObject* player = f.world.CreateObject("Player");
        player->SetLayer(Character_Controller::CombatLayers::Player);
        player->AddComponent<StandInPlayer>();
        auto* body = player->AddComponent<engine::BoxCollider>();
        body->SetSize(Vec3(0.8f, 2.0f, 0.8f));
        body->SetCenter(Vec3(0.0f, 1.0f, 0.0f));

        // The armed projectile is a record carrier on an inactive object. What flies is the
        // separate object that launchTemplate creates, which is why a test can compare the record
        // before and after a throw.
        engine::GameObject* holder = f.world.CreateObject("GrenadeTemplate", &player->transform());
        holder->SetActive(false);
        armed = holder->AddComponent<ArtilleryProjectile>();
        armed->name = "Test Grenade";
        armed->artilleryProjectileEffect.damage = 50;
        armed->artilleryProjectileEffect.radius = 4.0f;
        armed->equipment = equipment;
        armed->launchTemplate = [this](engine::World& w) {
            engine::GameObject* g = w.CreateObject("Grenade");
            g->SetLayer(Character_Controller::CombatLayers::Grenade);
            g->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            auto* rb = g->AddComponent<engine::Rigidbody>();
            rb->SetMass(0.4f);
            // The projectile's body reference is filled in by hand, because the grenade is
            // assembled in code.
            g->AddComponent<ArtilleryProjectile>()->rigid.Reset(rb);
            grenade.Reset(g);
            return g;
        };

        engine::GameObject* thrower = f.world.CreateObject("Artillery", &player->transform());
        thrower->transform().SetLocalPosition(Vec3(0.3f, 1.6f, 0.5f));
        engine::GameObject* barrel = f.world.CreateObject("Barrel", &thrower->transform());
        thrower->AddComponent<engine::LineRenderer>();
        // The launcher's target, barrel, angle and projectile, and the preview beside it, are all
        // set before EndBuild and the first Step. Keep new wiring inside this bracket.
        f.world.BeginBuild();
        artillery = thrower->AddComponent<Artillery>();
        artillery->TargetObjectTF.Reset(target);
        artillery->barrel.Reset(barrel);
        artillery->LaunchAngle = angle;
        artillery->artilleryProjectile.Reset(armed);
        preview = thrower->AddComponent<Character_Controller::TrajectorySimulation>();
        preview->segmentScale = 0.1f;
        preview->quality = 5;
        f.world.EndBuild();
        f.world.Step(kDt);
    }

    // Stops when the grenade's handle goes false or after maxFrames, which at 600 frames is 12 s.
    // Reaching the limit leaves the handle valid, so callers check it to tell an explosion from a
    // grenade still around.
    void FlyUntilGone(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && grenade; ++i) {
            // Recorded before the step, so the last entry is the position one frame before the
            // grenade vanished and not the exact point of impact.
            flight.push_back(grenade->transform().position());
            f.world.Step(kDt);
        }
    }
};

}  // namespace

// The targets differ in distance, side and angle, so an error in the launch speed or in the
// heading shows up as a miss.
TEST(Artillery, ThrownGrenadeLandsOnItsTargetOnAFlatPlane) {
    struct Case { Vec3 target; float angle; };
    for (auto c : {Case{Vec3(0.0f, 0.0f, 10.0f), 35.0f}, Case{Vec3(6.0f, 0.0f, 14.0f), 35.0f},
                   Case{Vec3(-3.0f, 0.0f, 5.0f), 45.0f}, Case{Vec3(0.0f, 0.0f, 25.0f), 30.0f}}) {
        Throw t(c.target, c.angle);
        ASSERT_TRUE(t.artillery->Launch());
        EXPECT_TRUE(t.artillery->IsGrenadeInFlight());
        t.FlyUntilGone();
        ASSERT_FALSE(t.grenade) << "the grenade never exploded";
        ASSERT_FALSE(t.flight.empty());
        const Vec3 landed = t.flight.back();
        // Height is left out because the last recorded position may still be above the plane. The
        // half metre allowed below also covers the frame missing from the record: at 10 m/s a
        // grenade moves 0.2 m per step.
        const float off = engine::Length(Vec3(landed.x - c.target.x, 0.0f, landed.z - c.target.z));
        EXPECT_LT(off, 0.5f) << "target " << c.target.x << "," << c.target.z << " landed " << landed.x << ","
                             << landed.z;
        EXPECT_FALSE(t.artillery->IsGrenadeInFlight());
    }
}

TEST(Artillery, OneGrenadeAtATimeAndNoneTowardsATargetOutOfReach) {
    Throw t(Vec3(0.0f, 0.0f, 10.0f));
    ASSERT_TRUE(t.artillery->Launch());
    // A second throw would run launchTemplate again and overwrite t.grenade, so comparing with
    // this saved handle proves that no new object was made.
    engine::Handle<engine::GameObject> first = t.grenade;
    EXPECT_FALSE(t.artillery->Launch());
    EXPECT_EQ(t.grenade.Get(), first.Get());

    // Above the launch line: no finite velocity, nothing thrown, nothing to spend.
    Throw high(Vec3(0.0f, 20.0f, 3.0f));
    // The target is 20 m up and about 2.5 m away. At 35 degrees even a straight line climbs only
    // about 1.8 m over that distance, so no speed can reach it and the velocity comes back
    // non-finite.
    EXPECT_FALSE(std::isfinite(high.artillery->GetLaunchVelocity().y));
    EXPECT_FALSE(high.artillery->Launch());
    EXPECT_FALSE(high.grenade);
    EXPECT_FALSE(high.artillery->IsGrenadeInFlight());
}

// The equipment entry has the armed projectile's name and other numbers than its record (damage
// 90.9 against 50, radius 5 against 4). The far zombie stands 10 m from the target, twice the
// blast radius.
TEST(ArtilleryProjectile, ExplosionTakesTheDefinitionsTracksAndStrikesWhatIsInReach) {
    Throw t(Vec3(0.0f, 0.0f, 10.0f));
    Quellmarch::GrenadeDate g;
    g._name = "Test Grenade";
    g.damage.value = 90.9f;
    g.radius.value = 5.0f;
    g.effectedTime.value = 3.7f;
    t.equipment->grenades.push_back(g);
    StandInZombie* nearZ = t.f.Zombie(Vec3(0.0f, 0.5f, 10.0f));
    StandInZombie* farZ = t.f.Zombie(Vec3(0.0f, 0.5f, 20.0f));
    ASSERT_TRUE(t.artillery->Launch());
    t.FlyUntilGone();
    ASSERT_EQ(nearZ->hits.size(), 1u);
    EXPECT_GT(nearZ->hits[0], 0);
    // The upper bound is 90.9 without its fraction. The test leaves the exact amount open and asks
    // only for a positive hit within it.
    EXPECT_LE(nearZ->hits[0], 90);
    ASSERT_EQ(nearZ->effects.size(), 1u);
    // The definition says 3.7 s, and the effect arrives with whole seconds: 3.
    EXPECT_EQ(nearZ->effects[0].effectDuration, 3.0f);
    EXPECT_TRUE(farZ->hits.empty());
    // The template keeps its authored record.
    EXPECT_EQ(t.armed->artilleryProjectileEffect.damage, 50);
}

// The equipment list stays empty here, so the area is expected to carry the authored damage of 50.
// It is read after the grenade is destroyed, so the area must not depend on the grenade for its
// record.
TEST(ArtilleryProjectile, LingeringAreaKeepsItsOwnRecordAfterTheGrenadeIsGone) {
    Throw t(Vec3(0.0f, 0.0f, 8.0f));
    t.armed->artilleryProjectileEffect.effectDuration = 2.0f;
    t.armed->artilleryProjectileEffect.projectileEffect = Character_Controller::ProjectileEffectKind::Poison;
    t.armed->artilleryProjectileEffect.effectAreaParticle = [](engine::World& w) {
        engine::GameObject* a = w.CreateObject("PoisonArea");
        a->SetLayer(Character_Controller::CombatLayers::EffectedArea);
        auto* s = a->AddComponent<engine::SphereCollider>();
        s->SetIsTrigger(true);
        s->SetRadius(2.0f);
        a->AddComponent<Character_Controller::ArtilleryProjectileEffectedArea>();
        return a;
    };
    ASSERT_TRUE(t.artillery->Launch());
    t.FlyUntilGone();
    auto areas = t.f.world.FindObjectsOfType<Character_Controller::ArtilleryProjectileEffectedArea>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->projectileEffect.projectileEffect, Character_Controller::ProjectileEffectKind::Poison);
    EXPECT_EQ(areas[0]->projectileEffect.damage, 50);
    // 110 steps of 0.02 s are 2.2 s, just past the 2 s duration.
    t.f.Steps(110, kDt);  // the area goes after the effect's duration
    EXPECT_TRUE(t.f.world.FindObjectsOfType<Character_Controller::ArtilleryProjectileEffectedArea>().empty());
}

// In these rows the number of points is n / quality rounded down, and the last point is sample n -
// 2. For n 102 and quality 20 that gives five points: 0, 20, 40 and 60, then 100 in the fifth
// place where 80 would have been. With n 15 the division gives 0, so there is no line.
TEST(TrajectorySimulation, DrawsEveryQualityThSampleEndingJustBeforeTheHit) {
    struct Case { int n; int quality; std::vector<int> drawn; };
    const std::vector<Case> cases = {
        {102, 20, {0, 20, 40, 60, 100}},  // met the ground after 101 steps
        {0, 20, {}},                      // met nothing: no line
        {15, 20, {}},                     // met something within the first quality samples
        {40, 20, {0, 38}},
        {7, 1, {0, 1, 2, 3, 4, 5, 5}},  // the last point repeats the sample before the hit
        {7, 0, {0, 1, 2, 3, 4, 5, 5}},  // a quality below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(Character_Controller::TrajectorySimulation::DrawnSamples(c.n, c.quality), c.drawn)
            << "n " << c.n << " quality " << c.quality;
}

TEST(TrajectorySimulation, ArcEndsOnTheGroundNearTheTargetAndHidesWhileAGrenadeFlies) {
    Throw t(Vec3(0.0f, 0.0f, 10.0f));
    t.preview->Simulate();
    engine::LineRenderer* line = t.preview->sightLine();
    ASSERT_NE(line, nullptr);
    ASSERT_GT(line->positionCount(), 2);
    EXPECT_NE(t.preview->hitCollider(), nullptr);
    const Vec3 end = line->GetPosition(line->positionCount() - 1);
    // The line stops at a sample before the hit, so its end may hang a little above the ground;
    // hence the wide tolerance.
    EXPECT_NEAR(end.y, 0.0f, 0.6f);
    EXPECT_NEAR(end.z, 10.0f, 1.0f);
    ASSERT_TRUE(t.artillery->Launch());
    t.f.world.Step(kDt);
    // The grenade is still in flight after this one step, and that alone has to empty the line.
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(Artillery, AimingSwitchesTheTargetThePreviewAndTheMark) {
    Throw t(Vec3(0.0f, 0.0f, 10.0f));
    auto* target = t.artillery->projectileTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->mark(), nullptr);
    t.artillery->SetAiming(true);
    EXPECT_TRUE(target->isEnable);
    EXPECT_TRUE(t.preview->enabled());
    // The mark was built with playOnAwake off, so if it plays, SetAiming started it.
    EXPECT_TRUE(target->mark()->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(t.preview->sightLine()->startWidth, 0.1f);
    t.artillery->SetAiming(false);
    EXPECT_FALSE(target->isEnable);
    EXPECT_FALSE(t.preview->enabled());
    EXPECT_FLOAT_EQ(t.preview->sightLine()->startWidth, 0.0f);
}

// The camera sits at height 10 and looks straight down, so the target's height names the surface
// it found. With nothing below, it goes to the far clip distance: 10 - 100 = -90.
TEST(ProjectileTarget, LandsOnTheNearestSolidSurfaceUnderTheScreenCentre) {
    struct Case { const char* what; bool ground; bool trigger; float y; };
    for (auto c : {Case{"ground", true, false, 0.0f}, Case{"a trigger above the ground", true, true, 0.0f},
                   Case{"nothing below", false, false, -90.0f}}) {
        FightWorld f;
        if (c.ground) f.Ground();
        if (c.trigger) {
            engine::GameObject* area = f.world.CreateObject("Area");
            // A sphere of radius 1 centred at height 3: if triggers counted, the target would stop
            // at 4 and not at 0.
            area->transform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
            auto* s = area->AddComponent<engine::SphereCollider>();
            s->SetIsTrigger(true);
            s->SetRadius(1.0f);
        }
        engine::GameObject* cam = f.world.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
        cam->transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
        cam->AddComponent<engine::Camera>()->farClipPlane = 100.0f;
        engine::GameObject* target = f.world.CreateObject("GrenadeTarget");
        auto* follow = target->AddComponent<Character_Controller::ProjectileTarget>();
        // The mask lets every layer through, so the trigger has to be skipped for being a trigger,
        // not for its layer.
        follow->aimLayerMask = engine::Layers::kAll;
        follow->isEnable = true;
        f.world.Step(kDt);
        EXPECT_NEAR(target->transform().position().y, c.y, 0.01f) << c.what;
    }
}
