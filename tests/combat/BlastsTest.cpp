#include <gtest/gtest.h>

#include "WeaponTestKit.h"
#include "combat/effects/ArtilleryProjectileEffectedArea.h"
#include "combat/effects/BlackHoleGravity.h"
#include "combat/effects/ExplosionAffectedArea.h"
#include "engine/physics/Rigidbody.h"

using namespace weapon_tests;
using Character_Controller::ArtilleryProjectileEffect;
using Character_Controller::ProjectileEffectKind;

namespace {

// A power of two is exact in binary floating point, so 32 steps add up to exactly one second and
// the pulse counts below do not depend on rounding.
constexpr float kDt = 1.0f / 32.0f;

}  // namespace

// The expected damage is damage * (1 - distance / radius), held at zero: 200 at distance 5 of 10
// gives 100. At distance 12 the bare formula would give -40, hence the floor. With radius 0 the
// division has no meaning, and a target at the centre takes the full 200.
TEST(ApplyInArea, DamageFallsLinearlyToNothingAtTheRadiusAndNeverBelow) {
    struct Case { float distance; float colliderSize; int32_t damage; float radius; int32_t dealt; };
    for (auto c : {Case{0.0f, 0.5f, 200, 10.0f, 200}, Case{5.0f, 0.5f, 200, 10.0f, 100}, Case{10.0f, 0.5f, 200, 10.0f, 0},
                   // Its collider reaches into the sphere while its object lies beyond: nothing, not a heal.
                   Case{12.0f, 5.0f, 200, 10.0f, 0},
                   // A blast without reach hurts only what sits at its centre.
                   Case{0.0f, 0.5f, 200, 0.0f, 200}}) {
        FightWorld f;
        engine::GameObject* centre = f.world.CreateObject("Grenade");
        StandInZombie* z = f.Zombie(Vec3(c.distance, 0.0f, 0.0f), {Vec3(0.0f)}, c.colliderSize);
        ArtilleryProjectileEffect effect;
        effect.projectileEffect = ProjectileEffectKind::Burn;
        effect.ApplyInArea(centre, c.damage, c.radius);
        // A target in reach whose damage comes to 0 is still struck: the hit is recorded as 0 and
        // the effect is applied as well.
        ASSERT_EQ(z->hits.size(), 1u) << "distance " << c.distance << " radius " << c.radius;
        EXPECT_EQ(z->hits[0], c.dealt) << "distance " << c.distance << " radius " << c.radius;
        ASSERT_EQ(z->effects.size(), 1u);
        EXPECT_EQ(z->effects[0].projectileEffect, ProjectileEffectKind::Burn);
    }
}

TEST(ApplyInArea, EachTargetIsStruckOnceWhateverItsColliders) {
    FightWorld f;
    engine::GameObject* centre = f.world.CreateObject("Grenade");
    // Three colliders on one zombie, so a blast that counted overlaps instead of targets would
    // record three hits.
    StandInZombie* three = f.Zombie(Vec3(2.0f, 0.0f, 0.0f), {Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 2.0f, 0.0f)});
    StandInZombie* one = f.Zombie(Vec3(-4.0f, 0.0f, 0.0f));
    StandInZombie* far = f.Zombie(Vec3(30.0f, 0.0f, 0.0f));
    ArtilleryProjectileEffect effect;
    effect.damage = 100;
    effect.radius = 10.0f;
    // This overload takes damage and radius from the effect itself, unlike the call in the test
    // above, which passes them in.
    effect.ApplyInArea(centre);
    EXPECT_EQ(three->hits.size(), 1u);
    EXPECT_EQ(three->effects.size(), 1u);
    // At distance 4 of 10 the blast keeps six tenths of its 100 damage.
    EXPECT_EQ(one->hits, std::vector<int32_t>{60});
    EXPECT_TRUE(far->hits.empty());
    effect.ApplyInArea(nullptr);  // no centre: nothing
    EXPECT_EQ(one->hits.size(), 1u);
}

// With the decrease on, damage is divided by the distance, which counts as at least 0.5: 30 at
// distance 3 gives 10, and at 0.5 or at 0 it gives 60. With it off, the 30 arrives unchanged at
// distance 3. Negative damage is held at 0, so the last case does not heal.
TEST(ExplosionAffectedArea, BlastWeakensWithDistanceWithoutDividingByZero) {
    struct Case { float distance; float damage; bool decrease; float taken; };
    for (auto c : {Case{3.0f, 30.0f, true, 10.0f}, Case{0.5f, 30.0f, true, 60.0f},
                   // Nearer than half a unit the blast deals what it deals there, never infinity.
                   Case{0.0f, 30.0f, true, 60.0f}, Case{3.0f, 30.0f, false, 30.0f},
                   Case{2.0f, -30.0f, true, 0.0f}}) {
        FightWorld f;
        engine::GameObject* barrel = f.world.CreateObject("Barrel");
        auto* area = barrel->AddComponent<Character_Controller::ExplosionAffectedArea>();
        area->radius = 8.0f;
        area->effectDamageInSec = c.damage;
        area->effectDurationInSec = 2.0f;
        area->effectDecreaseByRadius = c.decrease;
        area->artilleryProjectileEffect.projectileEffect = ProjectileEffectKind::Burn;
        // The second collider sits 0.6 above the first, so the single plain hit expected below
        // also proves that colliders of one zombie are merged.
        StandInZombie* z = f.Zombie(Vec3(0.0f, 0.0f, c.distance), {Vec3(0.0f), Vec3(0.0f, 0.6f, 0.0f)});
        area->ApplyAreaDamage();
        ASSERT_EQ(z->plainHits.size(), 1u) << "distance " << c.distance;
        EXPECT_FLOAT_EQ(z->plainHits[0], c.taken) << "distance " << c.distance;
        ASSERT_EQ(z->effects.size(), 1u);
        // The applied effect carries the damage after falloff, cut to a whole number, along with
        // the duration and radius of the area. Only the kind of effect was set on
        // artilleryProjectileEffect itself.
        EXPECT_EQ(z->effects[0].damage, static_cast<int32_t>(c.taken));
        EXPECT_EQ(z->effects[0].effectDuration, 2.0f);
        EXPECT_EQ(z->effects[0].radius, 8.0f);
    }
}

// The player offers three colliders, two on its own object and one on a child, and all must
// resolve to the same character. The decrease is left at its default, which the expected 30 / 3 =
// 10 requires to be on.
TEST(ExplosionAffectedArea, PlayerWithSeveralCollidersTakesTheBlastOnceAndZombiesWithTheEffectNone) {
    FightWorld f;
    engine::GameObject* barrel = f.world.CreateObject("Barrel");
    auto* area = barrel->AddComponent<Character_Controller::ExplosionAffectedArea>();
    area->radius = 8.0f;
    area->effectDamageInSec = 30.0f;
    area->artilleryProjectileEffect.projectileEffect = ProjectileEffectKind::Burn;
    engine::GameObject* player = f.world.CreateObject("Player");
    player->SetLayer(Character_Controller::CombatLayers::Player);
    player->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    auto* stand = player->AddComponent<StandInPlayer>();
    player->AddComponent<engine::BoxCollider>();
    player->AddComponent<engine::SphereCollider>();
    // A hit capsule of its own below the character's object.
    engine::GameObject* capsule = f.world.CreateObject("HitCapsule", &player->transform());
    capsule->SetLayer(Character_Controller::CombatLayers::Player);
    capsule->AddComponent<engine::BoxCollider>();
    StandInZombie* burning = f.Zombie(Vec3(-2.0f, 0.0f, 0.0f));
    ArtilleryProjectileEffect already;
    already.projectileEffect = ProjectileEffectKind::Burn;
    // Put in the record by hand, so the zombie already carries Burn before the blast. The size of
    // 1 checked at the end is this entry: a zombie with the same effect gets neither the plain
    // damage nor a second copy.
    burning->effects.push_back(already);
    area->ApplyAreaDamage();
    EXPECT_EQ(stand->hits, std::vector<int32_t>{10});
    EXPECT_TRUE(burning->plainHits.empty());
    EXPECT_EQ(burning->effects.size(), 1u);
}

// An empty taken list means the zombie is left alone: no hit, no stop and no added body. A list
// holding 0 is different: the zombie beyond the rim takes no damage but is still stopped and given
// a body to be pulled by.
TEST(BlackHoleGravity, PulsesHurtByDistanceOncePerZombieAndSkipTheDead) {
    struct Case { float distance; int colliders; bool dead; int32_t damage; float radius; std::vector<float> taken; };
    const std::vector<Case> cases = {
        {0.0f, 1, false, 200, 10.0f, {200.0f}},
        {5.0f, 1, false, 200, 10.0f, {100.0f}},
        {5.0f, 3, false, 200, 10.0f, {100.0f}},  // three colliders in reach: still one pull and one hit
        {10.2f, 1, false, 200, 10.0f, {0.0f}},   // reaching in from beyond the rim: nothing, not a heal
        {5.0f, 1, true, 200, 10.0f, {}},
        {0.0f, 1, false, 200, 0.0f, {200.0f}},  // a well without reach: full at its centre only
    };
    for (const Case& c : cases) {
        FightWorld f;
        std::vector<Vec3> offsets;
        for (int i = 0; i < c.colliders; ++i) offsets.push_back(Vec3(0.0f, 0.3f * static_cast<float>(i), 0.0f));
        StandInZombie* z = f.Zombie(Vec3(c.distance, 0.0f, 0.0f), offsets);
        z->dead = c.dead;
        engine::GameObject* well = f.world.CreateObject("Well");
        // The damage and radius are set inside the build block, so they are in place before the
        // well runs its first pulse.
        f.world.BeginBuild();
        auto* gravity = well->AddComponent<Character_Controller::BlackHoleGravity>();
        gravity->projectileEffect.damage = c.damage;
        gravity->projectileEffect.radius = c.radius;
        f.world.EndBuild();
        f.world.Step(kDt);  // the first pulse runs in the first frame
        EXPECT_EQ(z->plainHits, c.taken) << "distance " << c.distance << " colliders " << c.colliders;
        EXPECT_EQ(z->stops, c.taken.empty() ? 0 : 1);
        EXPECT_EQ(z->GetComponent<engine::Rigidbody>() != nullptr, !c.taken.empty());
    }
}

// Expects a pulse in the first frame and another one second later. The well must remember each
// body it added, not just those of zombies still in reach, because destroying it has to remove
// them all.
TEST(BlackHoleGravity, PulsesOnceASecondAndTakesBackEveryBodyItAdded) {
    FightWorld f;
    StandInZombie* stays = f.Zombie(Vec3(3.0f, 0.0f, 0.0f));
    StandInZombie* leaves = f.Zombie(Vec3(-3.0f, 0.0f, 0.0f));
    engine::GameObject* well = f.world.CreateObject("Well");
    f.world.BeginBuild();
    auto* gravity = well->AddComponent<Character_Controller::BlackHoleGravity>();
    gravity->projectileEffect.damage = 100;
    gravity->projectileEffect.radius = 10.0f;
    f.world.EndBuild();
    f.world.Step(kDt);
    EXPECT_EQ(stays->plainHits.size(), 1u);
    // One zombie walks out of reach; the well still owes it its body back.
    leaves->transform().SetPosition(Vec3(-40.0f, 0.0f, 0.0f));
    f.Steps(32, kDt);  // one second more: one more pulse
    EXPECT_EQ(stays->plainHits.size(), 2u);
    EXPECT_EQ(leaves->plainHits.size(), 1u);
    // The zombie that left at distance 40 still counts, as its body is returned when the well goes
    // and not when the zombie leaves.
    EXPECT_EQ(gravity->addedBodyCount(), 2u);
    f.world.Destroy(well);
    // The bodies are checked after one more step, which lets the destruction of the well take
    // effect.
    f.world.Step(kDt);
    EXPECT_EQ(stays->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(leaves->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST(ArtilleryProjectileEffectedArea, RenewsTheEffectOfZombiesInsideFromItsOwnCopy) {
    FightWorld f;
    engine::GameObject* area = f.world.CreateObject("Area");
    area->SetLayer(Character_Controller::CombatLayers::EffectedArea);
    auto* trigger = area->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(3.0f);
    auto* lingering = area->AddComponent<Character_Controller::ArtilleryProjectileEffectedArea>();
    {
        // The record lives in an inner block so that it is destroyed before the world steps. An
        // area that kept a pointer to it instead of a copy would then read a dead object.
        ArtilleryProjectileEffect grenadeRecord;
        grenadeRecord.projectileEffect = ProjectileEffectKind::Poison;
        grenadeRecord.damage = 7;
        lingering->projectileEffect = grenadeRecord;
    }  // the grenade and its record are gone
    StandInZombie* inside = f.Zombie(Vec3(1.0f, 0.0f, 0.0f));
    StandInZombie* outside = f.Zombie(Vec3(8.0f, 0.0f, 0.0f));
    f.Steps(8, kDt);
    // Eight steps are a quarter of a second. At least two entries in that time show that the
    // effect is applied repeatedly while the zombie stays inside, not just on entry.
    ASSERT_GE(inside->effects.size(), 2u);
    EXPECT_EQ(inside->effects.back().damage, 7);
    EXPECT_EQ(inside->effects.back().projectileEffect, ProjectileEffectKind::Poison);
    EXPECT_TRUE(outside->effects.empty());
}
