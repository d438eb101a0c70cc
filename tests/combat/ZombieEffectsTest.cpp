// Status effects on real zombies: the once-a-second schedule, refusals and
// protections, renewing against sharing, speed, stun and freeze, the rave
// fight, the disguise, and a tick that kills.

#include <gtest/gtest.h>

#include <vector>

#include "ZombieEffectsKit.h"
#include "combat/weapons/ArtilleryProjectile.h"

namespace zombie_effects_tests {
namespace {

using Kind = ProjectileEffectKind;

// Health lost at each tick until the effect has gone.
std::vector<int> DamagePerTick(ZombieWorld& w, Zombie& z) {
    // Charges the whole change in health to the effect, so nothing else may hurt the zombie
    // meanwhile. The limit of 20 ticks makes an effect that does not end show up as a list that is
    // too long, not as a hang.
    std::vector<int> out;
    for (int i = 0; i < 20 && !z.activeEffects.empty(); ++i) {
        const int before = z.health;
        w.RunTick(z);
        out.push_back(before - z.health);
    }
    return out;
}

// The length of perTick is duration plus delay at one tick a second: Bleeding with 2 s and 1 s
// gives three entries. Burn and Freeze deal half their damage and Electric two thirds, cut to a
// whole number, so Freeze with 7 gives 3. The largest total is 50, which a zombie with 100 health
// survives, so death does not cut a row short.
TEST(ZombieEffectTick, DamageScheduleByKindAndDelay) {
    struct Case {
        Kind kind;
        int32_t damage;
        float duration, delay;
        std::vector<int> perTick;
    };
    const Case cases[] = {
        {Kind::Poison, 10, 3.0f, 2.0f, {10, 10, 10, 10, 10}},  // remaining 2, 1, 0, -1, -2
        {Kind::Poison, 10, 3.0f, 0.0f, {10, 10, 10}},
        {Kind::Burn, 5, 3.0f, 0.0f, {2, 2, 2}},          // trunc(2.5)
        {Kind::Electric, 10, 2.0f, 0.0f, {6, 6}},        // trunc(6.67)
        {Kind::Bleeding, 4, 2.0f, 1.0f, {4, 4, 4}},
        {Kind::Freeze, 7, 1.0f, 0.0f, {3}},
        {Kind::Stune, 50, 2.0f, 0.0f, {0, 0}},
        {Kind::Explosion, 50, 1.0f, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Make(Vec3(0.0f));
        z->ApplyEffect(Effect({c.kind, c.damage, c.duration, c.delay}));
        // Checked first because DamagePerTick returns an empty list at once for a zombie that took
        // nothing.
        ASSERT_EQ(z->activeEffects.size(), 1u);
        EXPECT_EQ(DamagePerTick(w, *z), c.perTick) << "kind " << static_cast<int>(c.kind) << " delay " << c.delay;
        EXPECT_TRUE(z->activeEffects.empty());
    }
}

// With damage 1 the health lost equals the number of ticks, and the 30 s duration outlasts the
// run. About 600 frames pass in 10 s; the range of 9 to 11 leaves room for where the first and
// last tick fall.
TEST(ZombieEffectTick, TicksOncePerSecondWhateverTheFrameRate) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    z->ApplyEffect(Effect({Kind::Poison, 1, 30.0f, 0.0f}));
    w.Run(10.0f, 1.0f / 60.0f);
    EXPECT_GE(100 - z->health, 9);
    EXPECT_LE(100 - z->health, 11);
}

// Listed means the effect enters activeEffects. Damage and BlackHole are refused even by a plain
// zombie. Each resistant kind is tried with its own element and with the other one, so a zombie
// that refused everything would fail too. RebuffCounter refuses seven kinds but still takes
// Explosion and Bleeding.
TEST(ZombieEffectRefusal, KindsAndImmunities) {
    struct Case {
        SpecialistKind specialist;
        Kind effect;
        bool listed;
    };
    const Case cases[] = {
        {SpecialistKind::None, Kind::Damage, false},
        {SpecialistKind::None, Kind::BlackHole, false},
        {SpecialistKind::None, Kind::Poison, true},
        {SpecialistKind::PoisonResistant, Kind::Poison, false},
        {SpecialistKind::PoisonResistant, Kind::Burn, true},
        {SpecialistKind::FireResistant, Kind::Burn, false},
        {SpecialistKind::FireResistant, Kind::Poison, true},
        {SpecialistKind::RebuffCounter, Kind::Burn, false},
        {SpecialistKind::RebuffCounter, Kind::Stune, false},
        {SpecialistKind::RebuffCounter, Kind::Freeze, false},
        {SpecialistKind::RebuffCounter, Kind::LockChains, false},
        {SpecialistKind::RebuffCounter, Kind::Poison, false},
        {SpecialistKind::RebuffCounter, Kind::Rave, false},
        {SpecialistKind::RebuffCounter, Kind::Electric, false},
        {SpecialistKind::RebuffCounter, Kind::Explosion, true},
        {SpecialistKind::RebuffCounter, Kind::Bleeding, true},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Make(Vec3(0.0f), c.specialist);
        z->ApplyEffect(Effect(c.effect));
        EXPECT_EQ(z->activeEffects.size(), c.listed ? 1u : 0u)
            << "kind " << static_cast<int>(c.specialist) << " effect " << static_cast<int>(c.effect);
    }
}

TEST(ZombieEffectRefusal, ProtectionAfterExtinguishAndCleanse) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    z->ApplyEffect(Effect(Kind::Burn));
    ASSERT_TRUE(z->IsBurning());
    EXPECT_EQ(ZombieWorld::Worn(*z, "burnEnemyParticle"), 1);
    z->Extinguish(Marker("Quench"), 5.0f);
    EXPECT_FALSE(z->IsBurning());
    EXPECT_EQ(ZombieWorld::Worn(*z, "burnEnemyParticle"), 0);
    // The two tries fall on either side of the 5 s limit: this one at about 4.5 s, the next at
    // about 5.5 s. They come without a particle, as IsBurning needs just the entry.
    w.Run(4.5f);
    z->ApplyEffect(Effect(Kind::Burn, false));
    EXPECT_FALSE(z->IsBurning()) << "refused within the protection";
    w.Run(1.0f);
    z->ApplyEffect(Effect(Kind::Burn, false));
    EXPECT_TRUE(z->IsBurning()) << "accepted once it has run out";

    // A second world, so the protection given above plays no part. The stun alone is enough for
    // the cleanse to work, and it then protects against burn, poison and electric although none of
    // them was present. A new stun is still accepted.
    ZombieWorld v;
    Zombie* y = v.Make(Vec3(0.0f));
    y->ApplyEffect(Effect(Kind::Stune));
    y->CleanseEffects(Marker("Cleanse"), 5.0f);
    EXPECT_TRUE(y->activeEffects.empty());
    for (Kind k : {Kind::Burn, Kind::Poison, Kind::Electric}) {
        y->ApplyEffect(Effect(k, false));
        EXPECT_TRUE(y->activeEffects.empty()) << static_cast<int>(k);
    }
    y->ApplyEffect(Effect(Kind::Stune, false));
    EXPECT_EQ(y->activeEffects.size(), 1u);
}

TEST(ZombieEffectRefusal, HooksWithoutAMatchingEffectGiveNoProtection) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    // The zombie has neither fire nor poison here, so both calls must leave it as it was. No time
    // passes before the burn and the poison further down; had a hook granted its 5 s, they would
    // be refused and the count would stay below 3.
    z->Extinguish(Marker("Quench"), 5.0f);
    z->CurePoison(Marker("Antidote"), 5.0f);
    z->ApplyEffect(Effect(Kind::Bleeding));
    z->CleanseEffects(Marker("Cleanse"), 5.0f);  // bleeding alone is nothing to cleanse
    EXPECT_EQ(z->activeEffects.size(), 1u);
    z->ApplyEffect(Effect(Kind::Burn, false));
    z->ApplyEffect(Effect(Kind::Poison, false));
    EXPECT_EQ(z->activeEffects.size(), 3u);
}

// The remaining time tells the two calls apart. It starts at 3 and is 1 after two ticks;
// ShareEffect leaves it at 1, ApplyEffect puts it back to 3. Neither adds a second entry of the
// same kind.
TEST(ZombieEffectRenew, ApplyRestartsShareIgnoresEvenDuringTheDelay) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    z->ApplyEffect(Effect({Kind::Poison, 1, 3.0f, 2.0f, true}));
    w.RunTick(*z);
    w.RunTick(*z);
    ASSERT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, 1.0f);

    z->ShareEffect(Effect({Kind::Poison, 1, 3.0f, 2.0f, true}));
    EXPECT_EQ(z->activeEffects.size(), 1u);
    EXPECT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, 1.0f);

    z->ApplyEffect(Effect({Kind::Poison, 1, 3.0f, 2.0f, true}));
    EXPECT_EQ(z->activeEffects.size(), 1u);
    EXPECT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, 3.0f);
    EXPECT_EQ(ZombieWorld::Worn(*z, "poisonEnemyParticle"), 1) << "no second particle";

    // Past its duration it still blocks a shared one.
    for (int i = 0; i < 4; ++i) w.RunTick(*z);
    // Four ticks take the renewed 3 down to -1. With a delay of 2 the entry goes at -2, so it is
    // still listed and must turn the shared copy away.
    ASSERT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, -1.0f);
    z->ShareEffect(Effect({Kind::Poison, 1, 3.0f, 2.0f, true}));
    EXPECT_EQ(z->activeEffects.size(), 1u);
    EXPECT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, -1.0f);
}

// The neighbour at distance 1 is inside the share radius of 2, the one at 10 is outside. The exact
// number matters: had the source passed on its full 5 s, the neighbour would show 4 after its own
// tick instead of 3.
TEST(ZombieEffectShare, NeighbourRunsOnlyForWhatTheSourceHadLeft) {
    ZombieWorld w;
    Zombie* source = w.Make(Vec3(0.0f));
    Zombie* near = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    Zombie* far = w.Make(Vec3(10.0f, 0.0f, 0.0f));
    source->ApplyEffect(Effect({Kind::Bleeding, 1, 5.0f, 0.0f, false, true, 2.0f}));
    w.RunTick(*source);
    ASSERT_EQ(near->activeEffects.size(), 1u);
    // It took the 4 s the source had left, then had its own tick in the same frame.
    EXPECT_FLOAT_EQ(near->activeEffects[0].effectDurationTimeSpent, 3.0f);
    EXPECT_TRUE(far->activeEffects.empty());
    EXPECT_EQ(source->activeEffects.size(), 1u) << "its own copy ignores the share";
}

TEST(ZombieEffectBurn, CrawlerDiesAndBurningZombieRenewsWithoutSecondFire) {
    ZombieWorld w;
    Zombie* crawler = w.Make(Vec3(0.0f));
    crawler->zombieMovement->StartCrawling();
    // Fire kills a crawler inside ApplyEffect, before a tick has run. The damage of 10 could not
    // do that to a zombie at full health.
    crawler->ApplyEffect(Effect(Kind::Burn));
    EXPECT_TRUE(crawler->IsDead());
    EXPECT_EQ(crawler->health, 0);

    Zombie* z = w.Make(Vec3(5.0f, 0.0f, 0.0f));
    z->ApplyEffect(Effect(Kind::Burn));
    EXPECT_TRUE(ZombieWorld::Bool(*z, "OnFire"));
    // One tick brings the remaining time to 2, so reading 3 after the second burn proves a
    // restart.
    w.RunTick(*z);
    z->ApplyEffect(Effect(Kind::Burn));
    EXPECT_EQ(z->activeEffects.size(), 1u);
    EXPECT_FLOAT_EQ(z->activeEffects[0].effectDurationTimeSpent, 3.0f);
    EXPECT_EQ(ZombieWorld::Worn(*z, "burnEnemyParticle"), 1);
}

// Poison cuts speed to a third, 3 to 1 and 2 to 2/3, and its end gives back only what it took. In
// the last row the speed is set to 3 during the poison and must stay 3; undoing the factor blindly
// would make it 9. Damage is 0 so that health plays no part.
TEST(ZombieEffectSpeed, PoisonSlowsAndUndoesOnlyItsOwnFactor) {
    struct Case {
        float before;
        float woken;  // a new level given while poisoned, or -2 for none
        float slowed, after;
    };
    const Case cases[] = {
        {3.0f, -2.0f, 1.0f, 3.0f},
        {0.0f, -2.0f, 0.0f, 0.0f},
        {0.0f, 4.0f, 0.0f, 4.0f},  // woken while poisoned: keeps its woken level
        {2.0f, 3.0f, 2.0f / 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Make(Vec3(0.0f));
        ZombieMovement& m = *z->zombieMovement;
        m.SetSpeed(c.before);
        z->ApplyEffect(Effect({Kind::Poison, 0, 2.0f, 0.0f, true}));
        EXPECT_FLOAT_EQ(m.speed, c.slowed) << "from " << c.before;
        if (c.woken > -2.0f) m.SetSpeed(c.woken);
        while (!z->activeEffects.empty()) w.RunTick(*z);
        EXPECT_FLOAT_EQ(m.speed, c.after) << "from " << c.before << " woken " << c.woken;
    }

    // The same undo by way of a cure: speed and particle are back to normal when CurePoison
    // returns, with no tick in between.
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    z->zombieMovement->SetSpeed(3.0f);
    z->ApplyEffect(Effect(Kind::Poison));
    z->CurePoison(Marker("Antidote"), 1.0f);
    EXPECT_FLOAT_EQ(z->zombieMovement->speed, 3.0f);
    EXPECT_EQ(ZombieWorld::Worn(*z, "poisonEnemyParticle"), 0);
}

TEST(ZombieEffectHold, StunAndFreezeReleaseOnlyWhenNeitherRemains) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    engine::NavMeshAgent& agent = ZombieWorld::Agent(*z);
    // The stun lasts one tick and the freeze three, so the first tick leaves the freeze alone on
    // the zombie. Both stop the agent, and the end of the stun must not release it; the Stun flag
    // belongs to the stun alone and clears.
    z->ApplyEffect(Effect({Kind::Stune, 0, 1.0f, 0.0f, true}));
    z->ApplyEffect(Effect({Kind::Freeze, 0, 3.0f, 0.0f, true}));
    EXPECT_TRUE(agent.isStopped);
    EXPECT_TRUE(ZombieWorld::Bool(*z, "Stun"));
    EXPECT_FALSE(ZombieWorld::Anim(*z).enabled()) << "frozen in its pose";
    EXPECT_EQ(ZombieWorld::Worn(*z, "freezeEnemyParticle"), 1);
    // The particle's lifetime follows from the duration: a 3 s freeze gives 1.4 s.
    EXPECT_FLOAT_EQ(z->transform().Find("freezeEnemyParticle")->gameObject()->GetComponent<engine::ParticleSystem>()->startLifetime,
                    3.0f - 1.6f);

    w.RunTick(*z);  // the stun is over
    EXPECT_EQ(z->activeEffects.size(), 1u);
    EXPECT_FALSE(ZombieWorld::Bool(*z, "Stun"));
    EXPECT_TRUE(agent.isStopped) << "still frozen";
    while (!z->activeEffects.empty()) w.RunTick(*z);
    EXPECT_FALSE(agent.isStopped);
    EXPECT_TRUE(ZombieWorld::Anim(*z).enabled());
    EXPECT_EQ(ZombieWorld::Worn(*z, "freezeEnemyParticle"), 0);
}

TEST(ZombieEffectFlags, AnimatorFlagsFollowTheEntries) {
    struct Case {
        Kind kind;
        const char* flag;
        const char* worn;
    };
    const Case cases[] = {
        {Kind::Stune, "Stun", "stunEnemyParticle"},
        {Kind::LockChains, "LockChains", "lockChainsEnemyParticle"},
        {Kind::Electric, "Electric", "electricEnemyParticle"},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Make(Vec3(0.0f));
        // A duration of 1 s without delay means the first tick also ends the effect.
        z->ApplyEffect(Effect({c.kind, 0, 1.0f, 0.0f, true}));
        EXPECT_TRUE(ZombieWorld::Bool(*z, c.flag)) << c.flag;
        EXPECT_EQ(ZombieWorld::Worn(*z, c.worn), 1) << c.worn;
        w.RunTick(*z);
        EXPECT_FALSE(ZombieWorld::Bool(*z, c.flag)) << c.flag;
        // A step of 0 s finishes the frame without moving the clock, so no further time passes for
        // the zombie.
        w.world.Step(0.0f);  // destruction runs at the end of the frame
        EXPECT_EQ(ZombieWorld::Worn(*z, c.worn), 0) << c.worn;

        // Without a particle the entry ticks but changes nothing.
        z->ApplyEffect(Effect({c.kind, 0, 1.0f, 0.0f, false}));
        // The entry is taken straight after the first one ran out, so an effect that ends by
        // itself leaves no protection behind.
        EXPECT_EQ(z->activeEffects.size(), 1u);
        EXPECT_FALSE(ZombieWorld::Bool(*z, c.flag)) << c.flag;
    }
}

// Free means having neither an opponent nor an attacker. The zombie at 1 has an opponent and the
// one at 1.5 an attacker, so the raver must pass over both and take the one at 3.
TEST(ZombieRave, PairsWithTheNearestFreeZombie) {
    ZombieWorld w;
    Zombie* raver = w.Make(Vec3(0.0f));
    Zombie* nearPaired = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    Zombie* busy = w.Make(Vec3(1.5f, 0.0f, 0.0f));
    Zombie* freeOne = w.Make(Vec3(3.0f, 0.0f, 0.0f));
    // A fight is a link on both sides, opponent on one zombie and attacker on the other, so tests
    // that set one up by hand must set both.
    nearPaired->opponent.Reset(busy);
    busy->attacker.Reset(nearPaired);
    raver->ApplyEffect(Effect({Kind::Rave, 0, 5.0f, 0.0f, true}));
    w.RunTick(*raver);
    EXPECT_EQ(raver->opponent.Get(), freeOne);
    EXPECT_EQ(freeOne->attacker.Get(), raver);

    // When the rave ends, both sides are free again.
    while (!raver->activeEffects.empty()) w.RunTick(*raver);
    EXPECT_FALSE(raver->opponent);
    EXPECT_FALSE(freeOne->attacker);
}

// Neither candidate is free, so distance alone decides and the one at 2 is taken. Its attacker
// link moves from the other zombie to the raver. The record has no particle, which shows that rave
// pairs without one, unlike the effects that set an animator flag.
TEST(ZombieRave, TakesTheNearestEvenIfBusyWhenNoneIsFree) {
    ZombieWorld w;
    Zombie* raver = w.Make(Vec3(0.0f));
    Zombie* busy = w.Make(Vec3(2.0f, 0.0f, 0.0f));
    Zombie* other = w.Make(Vec3(4.0f, 0.0f, 0.0f));
    other->opponent.Reset(busy);
    busy->attacker.Reset(other);
    raver->ApplyEffect(Effect({Kind::Rave, 0, 5.0f, 0.0f, false}));
    w.RunTick(*raver);
    EXPECT_EQ(raver->opponent.Get(), busy);
    EXPECT_EQ(busy->attacker.Get(), raver);
}

// The only other zombie is dead and does not count as an opponent. Duration and delay would allow
// 35 ticks, so an empty list after one tick can only come from the missing opponent.
TEST(ZombieRave, AloneItEndsInTheFirstTick) {
    ZombieWorld w;
    Zombie* raver = w.Make(Vec3(0.0f));
    Zombie* dead = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    dead->TakeHit(1000.0f);
    ASSERT_TRUE(dead->IsDead());
    raver->ApplyEffect(Effect({Kind::Rave, 0, 30.0f, 5.0f, true}));
    w.RunTick(*raver);
    EXPECT_TRUE(raver->activeEffects.empty());
    EXPECT_FALSE(raver->opponent);
}

// Builds the chain a to b to c. As b has an opponent of its own, a must let go, and both ends of
// that link are cleared while b keeps c. No effect is applied: one ordinary frame is enough.
TEST(ZombieRave, AttackerLetsGoOfAVictimWithItsOwnOpponent) {
    ZombieWorld w;
    Zombie* a = w.Make(Vec3(0.0f));
    Zombie* b = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    Zombie* c = w.Make(Vec3(2.0f, 0.0f, 0.0f));
    a->opponent.Reset(b);
    b->attacker.Reset(a);
    b->opponent.Reset(c);
    c->attacker.Reset(b);
    w.world.Step(0.1f);
    EXPECT_FALSE(a->opponent);
    EXPECT_FALSE(b->attacker);
    EXPECT_EQ(b->opponent.Get(), c);
}

TEST(ZombieDisguise, Timeline) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f), SpecialistKind::Heal);
    struct Step {
        float at;  // seconds since the disguise
        bool reveal;
        bool disguised;
    };
    // Disguised for 5 s; a reveal at 1 s lasts 3 s; a second at 4.5 s would
    // bring it back at 7.5 s, after the disguise is over.
    const Step steps[] = {{0.5f, false, true}, {1.0f, true, false}, {3.9f, false, false}, {4.1f, false, true},
                          {4.5f, true, false}, {5.2f, false, false}, {7.8f, false, false}, {9.0f, false, false}};
    z->Disguise(5.0f);
    EXPECT_TRUE(z->disguised);
    // Had this call been accepted, the disguise would last 20 s and the rows at 7.8 and 9 would
    // find it on.
    z->Disguise(20.0f);  // already disguised: nothing
    const double start = w.now();
    for (const Step& s : steps) {
        // The time to run is worked out from the clock for each row, so overshoot from earlier
        // rows does not add up.
        w.Run(static_cast<float>(start + s.at - w.now()), 0.05f);
        if (s.reveal) z->RevealBriefly();
        EXPECT_EQ(z->disguised, s.disguised) << "at " << s.at;
    }
}

TEST(ZombieEffectTick, ADeathInsideTheTickThatHandsOutEffectsIsSafe) {
    ZombieWorld w;
    // A Detonator whose bomb bleeds everything around it.
    Zombie* bomber = w.Make(Vec3(0.0f), SpecialistKind::Detonator, nullptr, 0, [](engine::GameObject& root) {
        engine::GameObject* bomb = root.world().CreateObject("Bomb", &root.transform());
        auto* projectile = bomb->AddComponent<Character_Controller::ArtilleryProjectile>();
        projectile->artilleryProjectileEffect = Effect({Kind::Bleeding, 1, 3.0f, 0.0f, true});
        // EffectSpec has no field for the blast radius; it is set on the finished record and is
        // separate from shareRadius.
        projectile->artilleryProjectileEffect.radius = 3.0f;
        root.GetComponent<Zombie>()->bomb.Reset(bomb);
    });
    Zombie* neighbour = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    // The poison's 10 damage exceeds this health, so the zombie dies while its own effects are
    // being worked through, and the bomb hands out bleeding in the middle of that tick.
    bomber->health = 5;
    for (Kind k : {Kind::Poison, Kind::Stune, Kind::LockChains, Kind::Electric, Kind::Burn})
        bomber->ApplyEffect(Effect({k, 10, 3.0f, 0.0f, true, true, 3.0f}));
    bomber->activeEffects.shrink_to_fit();  // the next append must move the list
    w.RunTick(*bomber);
    EXPECT_TRUE(bomber->IsDead());
    EXPECT_FALSE(bomber->HasEffect(Effect(Kind::Bleeding))) << "effects on a dead zombie are ignored";
    EXPECT_TRUE(neighbour->HasEffect(Effect(Kind::Bleeding)));
    w.Run(2.0f);  // the dead zombie's entries go on; nothing is shared any more
    EXPECT_FALSE(neighbour->IsPoisoned());
}

// Here the source survives and takes a new effect during its own tick, whereas a zombie that dies
// in its tick ignores the bleeding. The append can move the vector's storage, so references into
// the list held across sharing would dangle.
TEST(ZombieEffectTick, ANeighbourKilledBySharingMayHandEffectsBack) {
    ZombieWorld w;
    auto armed = [](engine::GameObject& root) {
        engine::GameObject* bomb = root.world().CreateObject("Bomb", &root.transform());
        auto* projectile = bomb->AddComponent<Character_Controller::ArtilleryProjectile>();
        projectile->artilleryProjectileEffect = Effect({Kind::Bleeding, 1, 3.0f, 0.0f, true});
        projectile->artilleryProjectileEffect.radius = 3.0f;
        root.GetComponent<Zombie>()->bomb.Reset(bomb);
    };
    Zombie* source = w.Make(Vec3(0.0f));
    Zombie* crawler = w.Make(Vec3(1.0f, 0.0f, 0.0f), SpecialistKind::Detonator, nullptr, 0, armed);
    // Crawling makes the shared fire deadly at once, so the blast goes off while the source is
    // still handing out effects.
    crawler->zombieMovement->StartCrawling();
    for (Kind k : {Kind::Burn, Kind::Poison, Kind::Electric})
        source->ApplyEffect(Effect({k, 2, 5.0f, 0.0f, true, true, 3.0f}));
    source->activeEffects.shrink_to_fit();
    w.RunTick(*source);  // the shared fire kills the crawler, whose blast reaches the source
    EXPECT_TRUE(crawler->IsDead());
    EXPECT_TRUE(source->HasEffect(Effect(Kind::Bleeding)));
    // The three effects it started with plus the bleeding: none lost, none doubled. They last 5 s,
    // so none runs out in this tick.
    EXPECT_EQ(source->activeEffects.size(), 4u);
}

TEST(ZombieEffectCollaborators, MissingOnesAreSkipped) {
    ZombieWorld w;
    // Both switches must be off before Make, as it reads them while building the zombie.
    w.withAgent = false;
    w.withBone = false;
    Zombie* z = w.Make(Vec3(0.0f));
    Zombie* other = w.Make(Vec3(1.0f, 0.0f, 0.0f));
    for (Kind k : {Kind::Burn, Kind::Stune, Kind::Freeze, Kind::LockChains, Kind::Poison, Kind::Rave, Kind::Electric,
                   Kind::Bleeding})
        z->ApplyEffect(Effect({k, 1, 2.0f, 0.0f, true, true, 2.0f}));
    EXPECT_EQ(z->activeEffects.size(), 8u);
    EXPECT_TRUE(ZombieWorld::Bool(*z, "OnFire")) << "burning without a bone to put flames on";
    // Long enough for a tick to run with the parts absent, not just the applying.
    w.Run(1.5f);
    z->Heal(5, nullptr);
    z->AddShield(5, nullptr);
    z->BoostSpeed(nullptr, 2.0f, 1.0f);
    z->CleanseEffects(nullptr, 1.0f);
    EXPECT_TRUE(z->activeEffects.empty());
    EXPECT_FALSE(z->opponent);
    EXPECT_FALSE(other->attacker);
    // Nothing is checked after this run: it lets the 1 s boost and the 1 s protection run out on a
    // zombie without an agent.
    w.Run(3.0f);

    // Without an animator the zombie counts as dead and takes nothing.
    engine::GameObject* bare = w.world.CreateObject("Bare");
    auto* lone = bare->AddComponent<Zombie>();
    lone->ApplyEffect(Effect(Kind::Stune));
    lone->Disguise(1.0f);
    lone->RevealBriefly();
    w.Run(2.0f);
    EXPECT_TRUE(lone->activeEffects.empty());
}

// The three hooks treat their effects differently. The heal effect has no parent, stands 1 above
// the zombie's origin and is gone after 3 s; the shield and boost effects hang on the zombie.
// Healing 95 by 10 stops at 100, and a shield of 25 given over one of 20 makes 25, not 45.
TEST(ZombieHooks, HealShieldAndBoostShowTheirEffectsForTheirTime) {
    ZombieWorld w;
    Zombie* z = w.Make(Vec3(0.0f));
    z->Heal(10, Marker("HealImpact"));
    EXPECT_EQ(w.world.Find("HealImpact"), nullptr) << "full health: nothing";
    z->health = 95;
    z->Heal(10, Marker("HealImpact"));
    EXPECT_EQ(z->health, 100);
    engine::GameObject* heal = w.world.Find("HealImpact");
    ASSERT_NE(heal, nullptr);
    EXPECT_NEAR(heal->transform().position().y, 1.0f, 1e-4f);
    EXPECT_EQ(heal->transform().parent(), nullptr);

    z->AddShield(20, Marker("ShieldImpact"));
    // A handle, not a plain pointer, because it can still be asked after the object has been
    // destroyed; it then reads as false.
    engine::Handle<engine::GameObject> first = z->shieldEffect;
    z->AddShield(25, Marker("ShieldImpact"));
    EXPECT_FLOAT_EQ(z->shield, 25.0f);
    ASSERT_TRUE(z->shieldEffect);
    EXPECT_EQ(z->shieldEffect->transform().parent(), &z->transform());

    z->BoostSpeed(Marker("SpeedImpact"), 1.5f, 2.0f);
    z->BoostSpeed(Marker("SpeedImpact"), 3.0f, 10.0f);  // one boost at a time
    EXPECT_FLOAT_EQ(ZombieWorld::Anim(*z).GetFloat("SpeedBuffer"), 1.5f);
    EXPECT_EQ(ZombieWorld::Worn(*z, "SpeedImpact"), 1);
    w.world.Step(0.02f);
    EXPECT_FALSE(first) << "the replaced shield effect is gone";
    // Past the first boost's 2 s but well within the 10 s of the second, so a speed of 1 shows
    // that the second call changed neither the factor nor the time.
    w.Run(2.1f);
    EXPECT_FLOAT_EQ(ZombieWorld::Anim(*z).GetFloat("SpeedBuffer"), 1.0f);
    EXPECT_EQ(ZombieWorld::Worn(*z, "SpeedImpact"), 0);
    w.Run(1.0f);
    EXPECT_EQ(w.world.Find("HealImpact"), nullptr) << "3 s";
}

}  // namespace
}  // namespace zombie_effects_tests
