// Each special kind's trigger, targets and cooldown, on real zombies.

#include <gtest/gtest.h>

#include <memory>

#include "ZombieEffectsKit.h"
#include "combat/weapons/CombatLayers.h"
#include "engine/physics/SphereCollider.h"

namespace zombie_effects_tests {
namespace {

using Kind = ProjectileEffectKind;

// Builds a new definition per call, so a test may change its own without touching another's. What
// value means depends on the kind: health given by Heal, shield strength for Shield, speed factor
// for Buff. period is how long a boost, protection or disguise lasts.
std::shared_ptr<ZombieScriptable> Definition(float range, float cooldown, float value, float period = 5.0f) {
    auto d = std::make_shared<ZombieScriptable>();
    d->abilityRange = range;
    d->abilityCooldown = cooldown;
    d->abilityValue = value;
    d->abilityPeriod = period;
    d->abilitySounds = {"zombie_ability"};
    return d;
}

// The amounts grow by x * level / 200 or x * level / 100 and lose their fraction: 30 at level 20
// gives 30 + 3 = 33 and 30 + 6 = 36, while 30.15 at level 1 stays 30. The dodge cooldown shrinks
// with the level instead and stops at 2: 4 gives 2 at level 200 and still 2 at level 300, and even
// 0 gives 2.
TEST(ZombieAbilityScaling, AmountsAndTheDodgeCooldown) {
    struct Case {
        float x;
        int32_t level;
        int32_t scaled200, scaled100, dodge;
    };
    const Case cases[] = {
        {30.0f, 1, 30, 30, 30},   {30.0f, 20, 33, 36, 29},  {4.0f, 100, 6, 8, 3},
        {4.0f, 200, 8, 12, 2},    {4.0f, 300, 10, 16, 2},   {0.0f, 50, 0, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZombieAbility::Scaled200(c.x, c.level), c.scaled200) << c.x << " at " << c.level;
        EXPECT_EQ(ZombieAbility::Scaled100(c.x, c.level), c.scaled100) << c.x << " at " << c.level;
        EXPECT_EQ(ZombieAbility::DodgeCooldown(c.x, c.level), c.dodge) << c.x << " at " << c.level;
    }
}

// A nextAbilityTime of 0 means the ability has not been used yet; other tests here read it the
// same way.
TEST(ZombieAbilityHeal, HealsTheHurtOnceAndRestartsTheCooldown) {
    ZombieWorld w;
    Zombie* healer = w.Make(Vec3(0.0f), SpecialistKind::Heal, Definition(3.0f, 5.0f, 10.0f));
    Zombie* hurt = w.Make(Vec3(1.0f, 0.0f, 0.0f), SpecialistKind::None, nullptr, 2);  // three colliders in range
    Zombie* far = w.Make(Vec3(8.0f, 0.0f, 0.0f));
    ZombieAbility& ability = ZombieWorld::Ability(*healer);

    w.Run(1.0f);
    EXPECT_FLOAT_EQ(ability.nextAbilityTime, 0.0f) << "nobody hurt: no use, no cooldown";

    // Both are hurt alike, but far stands 8 m away against a range of 3, so distance alone keeps
    // it at 50.
    hurt->health = 50;
    far->health = 50;
    w.world.Step(0.1f);
    EXPECT_EQ(hurt->health, 60) << "healed once, whatever its colliders";
    EXPECT_EQ(far->health, 50);
    const double used = w.now();
    EXPECT_NEAR(ability.nextAbilityTime, used + 5.0, 1e-4);

    hurt->health = 50;
    // 4.8 s stays inside the 5 s cooldown and the next 0.3 s passes its end, so the two runs close
    // in on the moment of the second heal.
    w.Run(4.8f);
    EXPECT_EQ(hurt->health, 50) << "still cooling down";
    w.Run(0.3f);
    EXPECT_EQ(hurt->health, 60);
}

// A hurt zombie stands in range in each case, so the condition put on the healer is the one thing
// that can prevent the heal.
TEST(ZombieAbilityHeal, NoUseWhileItCannotAct) {
    struct Case {
        const char* what;
        std::function<void(Zombie&)> hold;
    };
    const Case cases[] = {
        {"stunned", [](Zombie& z) { z.ApplyEffect(Effect({Kind::Stune, 0, 50.0f, 0.0f, true})); }},
        {"electrified", [](Zombie& z) { z.ApplyEffect(Effect({Kind::Electric, 0, 50.0f, 0.0f, true})); }},
        {"on fire", [](Zombie& z) { z.ApplyEffect(Effect({Kind::Burn, 0, 50.0f, 0.0f, true})); }},
        {"dead", [](Zombie& z) { z.TakeHit(1000.0f); }},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* healer = w.Make(Vec3(0.0f), SpecialistKind::Heal, Definition(3.0f, 5.0f, 10.0f));
        Zombie* hurt = w.Make(Vec3(1.0f, 0.0f, 0.0f));
        hurt->health = 50;
        // Applied before the first step; after one, the healer could already have used its
        // ability.
        c.hold(*healer);
        w.world.Step(0.1f);
        EXPECT_EQ(hurt->health, 50) << c.what;
    }
}

// 85 and 79 lie on either side of the four-fifths limit, and the third case shows that an existing
// shield holds the ability back even at low health. When it does fire, the caster is covered along
// with its neighbours.
TEST(ZombieAbilityShield, OnlyBelowFourFifthsAndUnshielded) {
    struct Case {
        int32_t ownHealth;
        float ownShield;
        bool shields;
    };
    for (const Case c : {Case{85, 0.0f, false}, Case{79, 0.0f, true}, Case{79, 5.0f, false}}) {
        ZombieWorld w;
        auto d = Definition(3.0f, 5.0f, 30.0f);
        d->abilityImpact = "ShieldImpact";
        Zombie* shielder = w.Make(Vec3(0.0f), SpecialistKind::Shield, d);
        // Set before the first step, because the ability may fire in it and asks for the impact by
        // name then.
        ZombieWorld::Ability(*shielder).findTemplate = [](std::string_view) { return Marker("ShieldImpact"); };
        Zombie* bare = w.Make(Vec3(1.0f, 0.0f, 0.0f));
        Zombie* covered = w.Make(Vec3(-1.0f, 0.0f, 0.0f));
        Zombie* dead = w.Make(Vec3(0.0f, 0.0f, 1.0f));
        dead->TakeHit(1000.0f);
        covered->shield = 7.0f;
        shielder->health = c.ownHealth;
        shielder->shield = c.ownShield;
        w.world.Step(0.1f);
        EXPECT_FLOAT_EQ(bare->shield, c.shields ? 30.0f : 0.0f) << c.ownHealth;
        EXPECT_FLOAT_EQ(shielder->shield, c.shields ? 30.0f : c.ownShield) << c.ownHealth;
        // A shield already there is left as it is: neither replaced by 30 nor raised to 37.
        EXPECT_FLOAT_EQ(covered->shield, 7.0f);
        EXPECT_FLOAT_EQ(dead->shield, 0.0f);
        EXPECT_EQ(static_cast<bool>(bare->shieldEffect), c.shields);
    }
}

// All three neighbours stand 1 m away, inside the range of 3, so what keeps the boost from two of
// them is their kind.
TEST(ZombieAbilityBuff, SpeedsUpOthersButNotRunnersOrDetonators) {
    ZombieWorld w;
    Zombie* buffer = w.Make(Vec3(0.0f), SpecialistKind::Buff, Definition(3.0f, 10.0f, 1.5f, 4.0f));
    Zombie* plain = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    Zombie* runner = w.Make(Vec3(-1.0f, 0.0f, 0.0f), SpecialistKind::Runner);
    Zombie* detonator = w.Make(Vec3(0.0f, 0.0f, 1.0f), SpecialistKind::Detonator);
    w.world.Step(0.1f);
    EXPECT_FALSE(plain->zombieMovement->HasSpeedBoost()) << "standing still, it does nothing";
    buffer->zombieMovement->SetSpeed(1.0f);
    w.world.Step(0.1f);
    w.world.Step(0.1f);
    EXPECT_FLOAT_EQ(ZombieWorld::Anim(*plain).GetFloat("SpeedBuffer"), 1.5f);
    EXPECT_FALSE(buffer->zombieMovement->HasSpeedBoost());
    EXPECT_FALSE(runner->zombieMovement->HasSpeedBoost());
    EXPECT_FALSE(detonator->zombieMovement->HasSpeedBoost());
    // Past the 4 s period but well inside the 10 s cooldown, so the buffer, still moving, cannot
    // renew the boost before the check.
    w.Run(4.1f);
    EXPECT_FALSE(plain->zombieMovement->HasSpeedBoost()) << "the boost ends after its period";
}

// For the two resistant kinds the effect cured is also the one refused afterwards. RebuffCounter
// cures Freeze and is then tried with Electric, which shows that its protection reaches beyond the
// kind it removed.
TEST(ZombieAbilityCures, PoisonFireAndEverythingCleansable) {
    struct Case {
        SpecialistKind kind;
        Kind effect;
        Kind refusedAfter;  // what the protection then keeps off
    };
    for (const Case c : {Case{SpecialistKind::PoisonResistant, Kind::Poison, Kind::Poison},
                         Case{SpecialistKind::FireResistant, Kind::Burn, Kind::Burn},
                         Case{SpecialistKind::RebuffCounter, Kind::Freeze, Kind::Electric}}) {
        ZombieWorld w;
        Zombie* curer = w.Make(Vec3(0.0f), c.kind, Definition(3.0f, 5.0f, 0.0f, 4.0f));
        Zombie* ill = w.Make(Vec3(1.0f, 0.0f, 0.0f));
        ill->ApplyEffect(Effect({c.effect, 0, 50.0f, 0.0f, true}));
        // Makes sure the effect took hold; otherwise the empty list after the step would prove
        // nothing.
        ASSERT_EQ(ill->activeEffects.size(), 1u);
        w.world.Step(0.1f);
        EXPECT_TRUE(ill->activeEffects.empty()) << static_cast<int>(c.kind);
        ill->ApplyEffect(Effect({c.refusedAfter, 0, 50.0f, 0.0f, false}));
        EXPECT_TRUE(ill->activeEffects.empty()) << "protected for the period " << static_cast<int>(c.kind);
        EXPECT_GT(ZombieWorld::Ability(*curer).nextAbilityTime, 0.0f);
    }
}

// The only zombie is the resistant one and it isn't burning, so the sweep must not wait for
// somebody to cure.
TEST(ZombieAbilityFireResistant, SweepsLingeringAreasEvenWithNobodyBurning) {
    ZombieWorld w;
    w.Make(Vec3(0.0f), SpecialistKind::FireResistant, Definition(3.0f, 5.0f, 0.0f, 4.0f));
    // Returns a handle and not a pointer, so the test can still ask about an area after it was
    // destroyed.
    auto area = [&](const Vec3& at) {
        engine::GameObject* a = w.world.CreateObject("Area");
        a->SetLayer(Character_Controller::CombatLayers::EffectedArea);
        a->transform().SetPosition(at);
        auto* s = a->AddComponent<engine::SphereCollider>();
        s->SetIsTrigger(true);
        s->SetRadius(0.5f);
        return engine::Handle<engine::GameObject>(a);
    };
    auto nearArea = area(Vec3(2.0f, 0.0f, 0.0f));
    auto farArea = area(Vec3(9.0f, 0.0f, 0.0f));
    w.world.Step(0.1f);
    w.world.Step(0.1f);
    // The areas lie 2 m and 9 m from the zombie against a range of 3, and their radius of 0.5 does
    // not change which side they fall on.
    EXPECT_FALSE(nearArea);
    EXPECT_TRUE(farArea);
}

// The definition has range 0, so being highlighted is enough to set the dodge off, with no
// neighbour involved.
TEST(ZombieAbilityDodge, OnlyWhenAimedAtAndOncePerCooldown) {
    ZombieWorld w;
    Zombie* dodger = w.Make(Vec3(0.0f), SpecialistKind::Dodge, Definition(0.0f, 4.0f, 0.0f));
    ZombieAbility& ability = ZombieWorld::Ability(*dodger);
    w.Run(1.0f);
    EXPECT_FLOAT_EQ(ability.nextAbilityTime, 0.0f);
    dodger->SetHighlighted(true);
    ASSERT_TRUE(dodger->IsHighlighted());
    w.world.Step(0.1f);
    const float first = ability.nextAbilityTime;
    // The margin is a little over one 0.1 s step, so the cooldown may be counted from either end
    // of the frame in which the dodge happened.
    EXPECT_NEAR(first, static_cast<float>(w.now()) + 4.0f, 0.11f);
    w.Run(3.5f);
    EXPECT_FLOAT_EQ(ability.nextAbilityTime, first);
    // 4.5 s after the first dodge the 4 s cooldown is over. The zombie is still highlighted, so it
    // dodges again with no new trigger.
    w.Run(1.0f);
    EXPECT_GT(ability.nextAbilityTime, first);
}

// The healer is 40 m away while the range is 2, so the disguise ignores distance. The nearer
// zombies are passed over for being plain, a runner, a detonator or dead.
TEST(ZombieAbilityFaker, DisguisesLivingSpecialsAcrossTheScene) {
    ZombieWorld w;
    Zombie* faker = w.Make(Vec3(0.0f), SpecialistKind::Faker, Definition(2.0f, 30.0f, 0.0f, 5.0f));
    Zombie* healerFar = w.Make(Vec3(40.0f, 0.0f, 0.0f), SpecialistKind::Heal);
    Zombie* plain = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    Zombie* runner = w.Make(Vec3(1.0f, 0.0f, 1.0f), SpecialistKind::Runner);
    Zombie* detonator = w.Make(Vec3(-1.0f, 0.0f, 0.0f), SpecialistKind::Detonator);
    Zombie* deadShield = w.Make(Vec3(0.0f, 0.0f, -1.0f), SpecialistKind::Shield);
    deadShield->TakeHit(1000.0f);
    w.world.Step(0.1f);
    EXPECT_FALSE(healerFar->disguised) << "standing still, it does nothing";
    faker->zombieMovement->SetSpeed(2.0f);
    w.world.Step(0.1f);
    w.world.Step(0.1f);
    EXPECT_TRUE(healerFar->disguised);
    EXPECT_FALSE(plain->disguised);
    EXPECT_FALSE(runner->disguised);
    EXPECT_FALSE(detonator->disguised);
    EXPECT_FALSE(deadShield->disguised);
    EXPECT_FALSE(faker->disguised);
    // Past the 5 s period, while the 30 s cooldown rules out a second disguise that would hide the
    // end of the first.
    w.Run(5.2f);
    EXPECT_FALSE(healerFar->disguised) << "for the period only";
}

// The player at (3, 0, 2) is about 3.6 m away, within the range of 4, yet the shooter must not
// fire: its shape reaches ahead and not to the side. Rebuff, in contrast, fires at a player 3 m
// behind.
TEST(ZombieAbilityPlayer, RebuffAndShooterNeedAMovingZombieAndThePlayerInTheirShape) {
    struct Case {
        SpecialistKind kind;
        bool moving;
        Vec3 player;
        bool fires;
    };
    // The zombie faces +z; range 4.
    const Case cases[] = {
        {SpecialistKind::Rebuff, true, Vec3(0.0f, 0.0f, -3.0f), true},   // a sphere: behind counts
        {SpecialistKind::Rebuff, false, Vec3(0.0f, 0.0f, 3.0f), false},
        {SpecialistKind::Rebuff, true, Vec3(0.0f, 0.0f, 6.0f), false},
        {SpecialistKind::Shooter, true, Vec3(0.0f, 0.0f, 3.5f), true},   // a capsule ahead
        {SpecialistKind::Shooter, true, Vec3(0.0f, 0.0f, -3.0f), false},
        {SpecialistKind::Shooter, true, Vec3(3.0f, 0.0f, 2.0f), false},
        {SpecialistKind::Shooter, false, Vec3(0.0f, 0.0f, 3.0f), false},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        engine::GameObject* player = w.world.CreateObject("Player");
        player->SetLayer(Character_Controller::CombatLayers::Player);
        player->transform().SetPosition(c.player);
        // The collider is small against the distances in the table: at 6 m its nearest point is
        // still 5.7 m away.
        player->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        Zombie* z = w.Make(Vec3(0.0f), c.kind, Definition(4.0f, 6.0f, 10.0f, 2.0f));
        if (c.moving) z->zombieMovement->SetSpeed(1.0f);
        w.world.Step(0.02f);
        w.world.Step(0.02f);
        // The time leaves 0 when the ability is used, so a value above 0 stands for "fired" for
        // both kinds.
        EXPECT_EQ(ZombieWorld::Ability(*z).nextAbilityTime > 0.0f, c.fires)
            << static_cast<int>(c.kind) << " moving " << c.moving << " player at " << c.player.x << "," << c.player.z;
    }
}

// Calls PerformAbility directly, so sound, effect and cooldown are checked apart from any trigger.
TEST(ZombieAbilityPerform, SoundEffectAndCooldown) {
    ZombieWorld w;
    auto d = Definition(3.0f, 5.0f, 0.0f);
    d->abilityEffect = "Aura";
    Zombie* z = w.Make(Vec3(0.0f), SpecialistKind::Bamboozle, d);
    ZombieAbility& ability = ZombieWorld::Ability(*z);
    int shown = 0;
    // Hands out a template for the one name the definition asks for and an empty one otherwise, so
    // shown counts creations of the aura alone.
    ability.findTemplate = [&](std::string_view name) -> engine::Template {
        if (name != "Aura") return {};
        return [&shown](engine::World& world) {
            ++shown;
            return world.CreateObject("Aura");
        };
    };
    ability.PerformAbility(false);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(ability.nextAbilityTime, static_cast<float>(w.now()) + 5.0f, 1e-4f);
    engine::GameObject* aura = w.world.Find("Aura");
    ASSERT_NE(aura, nullptr);
    // The zombie stands at height 0 and its effect appears 1 m above it.
    EXPECT_NEAR(aura->transform().position().y, 1.0f, 1e-4f);
    w.Run(3.1f);
    EXPECT_EQ(w.world.Find("Aura"), nullptr) << "gone after 3 s";

    // An empty sound list is skipped.
    ZombieWorld v;
    auto quiet = Definition(3.0f, 5.0f, 0.0f);
    quiet->abilitySounds.clear();
    Zombie* q = v.Make(Vec3(0.0f), SpecialistKind::Bamboozle, quiet);
    ZombieWorld::Ability(*q).PerformAbility(true);
    // With no sound to play, the rest of the ability must still run and start the cooldown.
    EXPECT_GT(ZombieWorld::Ability(*q).nextAbilityTime, 0.0f);
}

}  // namespace
}  // namespace zombie_effects_tests
