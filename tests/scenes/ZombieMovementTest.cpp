// The zombie's movement on the real template next to the real player: when
// the agent walks, when the zombie is in reach, turning, the speed levels,
// crawling, knock-back, death, the rave pairing and feeding spots.

#include <gtest/gtest.h>

#include <cmath>

#include "ZombieFixture.h"
#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

namespace Quellmarch::testing {
namespace {

using Character_Controller::ProjectileEffectKind;
using Character_Controller::Zombie;
using Character_Controller::ZombieMovement;
using Character_Controller::ZombieSpeedAnimations;
using engine::Vec3;

// Each row gets a fresh world, puts one zombie into a setting, steps three times and compares the
// agent, the Attack flag and the Speed parameter. The place decides reach: far is about 11.3 m
// from the player at the origin, near is 0.9 m.
TEST(ZombieMovement, TheTable) {
    enum class Setting { Idle, Moving, InReach, IdleInReach, Burning, Crawler, KnockedBack, Dead, Paired, PairedDead };
    struct Case {
        const char* name;
        Setting setting;
        Vec3 at;
        bool walking;  // the agent on and not held
        bool attack;
        float speedParameter;
    };
    const Vec3 far(8.0f, 0.0f, 8.0f), near(0.0f, 0.0f, 0.9f);
    const Case cases[] = {
        {"idle", Setting::Idle, far, false, false, 0.0f},
        {"moving", Setting::Moving, far, true, false, 2.0f},
        {"in reach", Setting::InReach, near, false, true, 2.0f},
        {"idle in reach", Setting::IdleInReach, near, false, true, 0.0f},
        {"burning", Setting::Burning, near, true, false, 2.0f},
        {"crawler", Setting::Crawler, far, true, false, -1.0f},
        {"knocked back", Setting::KnockedBack, far, false, false, 2.0f},
        {"dead", Setting::Dead, far, false, false, 0.0f},
        {"paired", Setting::Paired, far, true, false, 0.0f},  // the fight walks it to its opponent
        {"paired and dead", Setting::PairedDead, far, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieWorld w;
        Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), c.at);
        Zombie* other = w.Spawn(ZombieWorld::Kind("walker"), Vec3(-8.0f, 0.0f, 8.0f));
        ZombieMovement* m = z->zombieMovement.Get();
        engine::Animator* a = z->animator.Get();
        switch (c.setting) {
            case Setting::Idle:
            case Setting::IdleInReach: break;
            case Setting::Moving:
            case Setting::InReach: m->SetSpeed(2.0f); break;
            case Setting::Burning: {
                m->SetSpeed(2.0f);
                // The effect goes straight into the active list and OnFire is set by hand, so the
                // row tests only how movement reacts to burning. The zombie stands within reach,
                // yet must keep walking and not attack.
                Character_Controller::ArtilleryProjectileEffect burn(0, 30.0f, {}, ProjectileEffectKind::Burn);
                burn.effectDurationTimeSpent = Character_Controller::ArtilleryProjectileEffect::kNotStarted;
                z->activeEffects.push_back(Character_Controller::ArtilleryProjectileEffect::CopyOf(burn));
                a->SetBool("OnFire", true);
                break;
            }
            case Setting::Crawler:
                m->SetSpeed(2.0f);
                m->StartCrawling();
                break;
            case Setting::KnockedBack:
                m->SetSpeed(2.0f);
                a->Play("KnockBack");
                break;
            case Setting::Dead:
                m->SetSpeed(2.0f);
                z->TakeHit(1e6f);
                break;
            case Setting::Paired:
            case Setting::PairedDead:
                // The agent starts in the opposite state to the one the row expects: off for the
                // living pair, on for the dead one. Movement that left it alone would fail both
                // rows.
                m->agent->SetEnabled(c.setting == Setting::PairedDead);
                m->SetSpeed(2.0f);
                // SetSpeed has just asked for 2. Zeroing the parameter afterwards lets the
                // expected 0 show that a paired zombie's movement does not write its level back.
                a->SetFloat("Speed", 0.0f);
                z->opponent.Reset(other);
                other->attacker.Reset(z);
                // Only the animator flag is raised, without TakeHit, because a real death would
                // clear the pairing this row needs.
                if (c.setting == Setting::PairedDead) a->SetBool("Dead", true);
                break;
        }
        w.Step(3);
        EXPECT_EQ(m->IsWalking(), c.walking);
        EXPECT_EQ(a->GetBool("Attack"), c.attack);
        EXPECT_EQ(a->GetFloat("Speed"), c.speedParameter);
        if (c.setting == Setting::Dead) {
            EXPECT_FALSE(z->opponent || z->attacker);
        }
    }
}

TEST(ZombieMovement, DeathClearsTheRavePairing) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(8.0f, 0.0f, 8.0f));
    Zombie* other = w.Spawn(ZombieWorld::Kind("walker"), Vec3(9.0f, 0.0f, 8.0f));
    z->opponent.Reset(other);
    other->attacker.Reset(z);
    // Both ends of the link are checked before the next step, so the hit itself must clear them.
    // The agent is checked only after two steps.
    z->TakeHit(1e6f);
    EXPECT_FALSE(z->opponent);
    EXPECT_FALSE(other->attacker) << "the living one is free again";
    w.Step(2);
    EXPECT_FALSE(z->zombieMovement->agent->enabled());
}

TEST(ZombieMovement, InReachTheAgentHoldsAndAStunKeepsHoldingAfter) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(0.0f, 0.0f, 0.9f));
    engine::NavMeshAgent* a = z->zombieMovement->agent.Get();
    z->zombieMovement->SetSpeed(2.0f);
    w.Step(2);
    EXPECT_TRUE(a->enabled()) << "stays in the crowd";
    EXPECT_TRUE(a->isStopped);
    Character_Controller::ArtilleryProjectileEffect stun(0, 30.0f, [](engine::World& world) {
        return world.CreateObject("Stars");
    }, ProjectileEffectKind::Stune);
    stun.effectDurationTimeSpent = Character_Controller::ArtilleryProjectileEffect::kNotStarted;
    z->ApplyEffect(stun);
    // Moving it away ends the hold that reach caused. Attack going false confirms this, which
    // leaves the stun as the reason for isStopped to stay true.
    z->transform().SetPosition(Vec3(8.0f, 0.0f, 8.0f));  // out of reach
    w.Step(2);
    EXPECT_FALSE(z->animator->GetBool("Attack"));
    EXPECT_TRUE(a->isStopped) << "the stun still holds it";
}

TEST(ZombieMovement, CrawlersDoubleTheirStoppingDistanceOnce) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(8.0f, 0.0f, 8.0f));
    ZombieMovement* m = z->zombieMovement.Get();
    const float stopping = m->agent->stoppingDistance;
    m->StartCrawling();
    // The second call must change nothing: doubling on each call would end at four times the
    // distance read above.
    m->StartCrawling();
    EXPECT_FLOAT_EQ(m->agent->stoppingDistance, 2.0f * stopping);
    EXPECT_TRUE(m->IsCrawling());
    EXPECT_EQ(m->speed, -1.0f);
}

TEST(ZombieMovement, KnockBackHoldsItForTheStateOnly) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(8.0f, 0.0f, 8.0f));
    z->zombieMovement->SetSpeed(2.0f);
    w.Step(2);
    // It has to be walking first, or the later check that it stands still could pass without the
    // knock-back.
    ASSERT_TRUE(z->zombieMovement->IsWalking());
    z->KnockBack(1.0f);
    ASSERT_TRUE(w.StepUntil([&] { return z->zombieMovement->IsInKnockBack(); }, 1.0f));
    w.Step();
    EXPECT_TRUE(z->zombieMovement->IsInKnockBack());
    EXPECT_FALSE(z->zombieMovement->IsWalking());
    EXPECT_TRUE(w.StepUntil([&] { return z->zombieMovement->IsWalking(); }, 2.0f)) << "walks again after";
}

TEST(ZombieMovement, TurnsTowardThePlayerOnlyWithinItsRange) {
    struct Case {
        float speed;
        bool turns;
    };
    for (const Case& c : {Case{0.0f, false}, Case{2.0f, true}}) {
        ZombieWorld w;
        Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(0.0f, 0.0f, 1.5f));
        z->zombieMovement->SetSpeed(c.speed);
        // With the agent off, its steering cannot account for the turn. The zombie spawns facing
        // +z with the player behind it at the origin, and a z below -0.9 means it has come round
        // to within about 26 degrees of the player.
        z->zombieMovement->agent->SetEnabled(false);
        const Vec3 before = z->transform().forward();
        w.StepSeconds(1.0f);
        const Vec3 f = z->transform().forward();
        if (c.turns)
            EXPECT_LT(f.z, -0.9f) << "faces the player behind it";
        else
            EXPECT_EQ(f, before);
        EXPECT_NEAR(f.y, 0.0f, 1e-5f) << "about the vertical axis only";
    }
}

TEST(ZombieMovement, SetSpeedLevels) {
    struct Case {
        float level;
        float turning;
        float radius;
        int variants;  // of the level's move animations; 0: always 0
    };
    // Turning and radius grow with the level but treat anything under 1 as 1: level 3 gives 3 ×
    // 100 and 3 × 0.35 = 1.05, while 0.5 and -1 both give 100 and 0.35. One zombie runs through
    // the rows, so the drop from 1.4 back to 0.35 also shows that no value carries over.
    const Case cases[] = {{0.5f, 100.0f, 0.35f, 11}, {2.0f / 3.0f, 100.0f, 0.35f, 11}, {1.0f, 100.0f, 0.35f, 10},
                          {2.0f, 200.0f, 0.7f, 5},   {3.0f, 300.0f, 1.05f, 4},          {4.0f, 400.0f, 1.4f, 5},
                          {-1.0f, 100.0f, 0.35f, 0}};
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(8.0f, 0.0f, 8.0f));
    ZombieMovement* m = z->zombieMovement.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<int> seen;
        // The variant varies from call to call, so many calls are needed to see each one. If the
        // draws are uniform, 200 of them miss one of 11 variants about once in 17 million runs.
        // The repeats also show that radius and turning do not grow with each call.
        for (int i = 0; i < 200; ++i) {
            m->SetSpeed(c.level);
            seen.insert(static_cast<int>(z->animator->GetFloat("MoveAnimation")));
        }
        EXPECT_EQ(m->speed, c.level);
        EXPECT_FLOAT_EQ(m->agent->angularSpeed, c.turning);
        EXPECT_FLOAT_EQ(m->agent->radius, c.radius);
        // A level without variants still puts the single value 0 in the set, hence the floor of 1
        // for the size and of 0 for the largest value.
        EXPECT_EQ(static_cast<int>(seen.size()), std::max(c.variants, 1));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), std::max(c.variants - 1, 0));
        // The cast drops the fraction, so 0.5 and 2/3 both ask for the count of level 0, which is
        // 11.
        EXPECT_EQ(ZombieSpeedAnimations::CountFor(static_cast<int32_t>(c.level)), c.variants);
    }
}

TEST(ZombieMovement, TheAgentWalksAtTheLocomotionStatesPace) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(8.0f, 0.0f, 8.0f));
    float last = 0.0f;
    for (float level : {1.0f, 2.0f, 3.0f, 4.0f}) {
        z->zombieMovement->SetSpeed(level);
        // The pause gives the animator time to reach the state for the new level. Speeds are only
        // required to rise, so the clips can be retimed without new numbers here.
        w.StepSeconds(0.6f);
        EXPECT_GT(z->zombieMovement->agent->speed, last) << level;
        last = z->zombieMovement->agent->speed;
    }
}

// A player in a gap too narrow for zombies stands off the navigation mesh: a
// chasing zombie still walks up as near as the mesh goes, and on to the
// player once the player is back on it.
TEST(ZombieMovement, ChasesAsNearAsTheMeshGoesWhileThePlayerStandsOffIt) {
    ZombieWorld w;
    auto& nav = w.world().GetOrCreateSystem<engine::NavigationSystem>();
    engine::NavMeshSource source;
    source.AddGround({-30.0f, -30.0f}, {30.0f, 30.0f});
    // Two houses a metre apart, the player in the gap between them, 5 m from its end.
    source.AddBox(Vec3(0.0f, 1.5f, -4.5f), Vec3(16.0f, 3.0f, 8.0f), 0.0f);
    // The boxes fill z from -8.5 to -0.5 and from 0.5 to 8.5, and x from -8 to 8. The gap is
    // therefore 1 m wide, with its mouth on the zombie's side at x = 8.
    source.AddBox(Vec3(0.0f, 1.5f, 4.5f), Vec3(16.0f, 3.0f, 8.0f), 0.0f);
    ASSERT_TRUE(nav.BuildNavMesh(source));
    w.character->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(20.0f, 0.0f, 0.0f));
    z->zombieMovement->SetSpeed(2.0f);
    auto flat = [&] {
        Vec3 d = z->transform().position() - w.character->transform().position();
        d.y = 0.0f;
        return engine::Length(d);
    };
    // The zombie starts 17 m away. Stopping under 7 m leaves it 2 m of slack in front of the
    // mouth, while a distance below 5 m would put it past x = 8 and inside the gap.
    EXPECT_TRUE(w.StepUntil([&] { return flat() < 7.0f; }, 20.0f)) << "stood " << flat() << " m away";
    w.StepSeconds(2.0f);
    EXPECT_GT(flat(), 5.0f) << "it cannot walk into the gap";
    // This is open ground 4 m outside the houses, and the same zombie must take up the chase
    // without being told again.
    w.character->transform().SetPosition(Vec3(12.0f, 0.0f, 0.0f));
    EXPECT_TRUE(w.StepUntil([&] { return z->animator->GetBool("Attack"); }, 10.0f)) << "at " << flat() << " m";
}

// ---- Feeding ----

engine::GameObject* DeadBody(engine::World& world, Vec3 at) {
    // Bodies have to be made before the zombies, because a zombie picks its feeding spot during
    // the settling steps in Spawn.
    engine::GameObject* body = world.CreateObject("DeadBody");
    body->SetTag("DeathBody");
    body->transform().SetPosition(at);
    auto* trigger = body->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vec3(1.0f, 0.5f, 2.0f));
    return body;
}

TEST(ZombieFeeding, OneZombieASpotAndOnlyOrdinaryOnes) {
    ZombieWorld w;
    DeadBody(w.world(), Vec3(6.0f, 0.0f, 6.0f));
    // Each Spawn settles before the next one, so the first zombie holds the spot before the second
    // exists. It is moved from (7, 0, 6.5) to (5.5, 0, 5.5), half a metre from the body on both
    // axes.
    Zombie* first = w.Spawn(ZombieWorld::Kind("walker"), Vec3(7.0f, 0.0f, 6.5f));
    Zombie* second = w.Spawn(ZombieWorld::Kind("walker"), Vec3(6.5f, 0.0f, 7.5f));
    Zombie* medic = w.Spawn(ZombieWorld::Kind("medic"), Vec3(7.5f, 0.0f, 7.0f));
    EXPECT_TRUE(first->animator->GetBool("Feast"));
    EXPECT_EQ(first->transform().position(), Vec3(5.5f, 0.0f, 5.5f));
    EXPECT_FALSE(second->animator->GetBool("Feast")) << "the spot is taken";
    EXPECT_EQ(second->transform().position(), Vec3(6.5f, 0.0f, 7.5f)) << "stays where it stands";
    EXPECT_FALSE(medic->animator->GetBool("Feast"));
    const Vec3 look = first->transform().forward();
    EXPECT_GT(engine::Dot(look, engine::Normalized(Vec3(0.5f, 0.0f, 0.5f))), 0.99f) << "looks at the body";

    // Waking must end the meal at once, with no step in between, and leave the zombie at speed
    // level 1 or more.
    first->StartChasing();
    EXPECT_FALSE(first->animator->GetBool("Feast"));
    EXPECT_GE(first->zombieMovement->speed, 1.0f);
}

TEST(ZombieFeeding, TheSecondZombieTakesTheNextBody) {
    ZombieWorld w;
    DeadBody(w.world(), Vec3(6.0f, 0.0f, 6.0f));
    DeadBody(w.world(), Vec3(8.0f, 0.0f, 6.0f));
    Zombie* first = w.Spawn(ZombieWorld::Kind("walker"), Vec3(7.0f, 0.0f, 6.0f));
    Zombie* second = w.Spawn(ZombieWorld::Kind("walker"), Vec3(7.0f, 0.0f, 6.2f));
    ASSERT_TRUE(first->animator->GetBool("Feast"));
    EXPECT_TRUE(second->animator->GetBool("Feast"));
    // Both zombies start between the two bodies, so the test leaves open which body each one takes
    // and demands only different spots.
    EXPECT_NE(first->transform().position(), second->transform().position());
}

}  // namespace
}  // namespace Quellmarch::testing
