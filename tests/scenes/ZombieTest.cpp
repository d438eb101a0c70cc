// The zombie from the day's template: damage intake, limbs, death and its
// rewards, the special kinds' deaths, attacks and shots, the level scaling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ZombieFixture.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/BodyPart.h"
#include "combat/weapons/ProjectileScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/HitReaction.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/DamageNumberSpawner.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TargetIndicator.h"

namespace Quellmarch::testing {
namespace {

using Character_Controller::BodyPart;
using Character_Controller::BodyPartType;
using Character_Controller::SpecialistKind;
using Character_Controller::Zombie;
using engine::Vec3;

// The paths start at the zombie's own transform and stop resolving if a bone is renamed or moved
// in the template. kTrunk lies above the head and arms but has no part of its own, which lets a
// test do damage without cutting a limb.
constexpr const char* kHead = "Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head";
constexpr const char* kArmL = "Root/Hips/Spine_01/Spine_02/Spine_03/Shoulder_L";
constexpr const char* kArmR = "Root/Hips/Spine_01/Spine_02/Spine_03/Shoulder_R";
constexpr const char* kLegL = "Root/Hips/Thigh_L";
constexpr const char* kTrunk = "Root/Hips/Spine_01/Spine_02";

engine::Collider* LimbCollider(Zombie* z, const char* path) {
    engine::Transform* t = z->transform().Find(path);
    return t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
}

// Parts stay inactive until they are cut, hence the search that includes inactive children. It
// also reaches parts further down: from the trunk it meets those of the head and arms. A part
// therefore counts only if its parent is the very bone asked for, and the trunk gives null.
BodyPart* PartOf(Zombie* z, const char* path) {
    engine::Transform* t = z->transform().Find(path);
    if (!t) return nullptr;
    for (BodyPart* p : t->gameObject()->GetComponentsInChildren<BodyPart>(true))
        if (p->parent.Get() == t->gameObject()) return p;
    return nullptr;
}

// Uses the TakeHit overload that carries a collider, which is how a hit names its limb; the
// overload with a lone float has none. A path that does not resolve is passed on as a null
// collider.
void Hit(Zombie* z, int damage, const char* path) {
    z->TakeHit(damage, LimbCollider(z, path), Vec3(0.0f, 0.0f, 1.0f), 10.0f, z->transform().position());
}

bool BarShown(Zombie* z) { return z->healthBar->gameObject()->activeSelf(); }
int Numbers(Zombie* z) { return z->damageNumber->liveCount(); }

// ---- The template and the authored controller ----

TEST(ZombieTemplate, HoldsEverySkinAndLimbAndPiece) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(10.0f, 0.0f, 10.0f));
    engine::Transform* skins = z->transform().Find("Skins");
    ASSERT_NE(skins, nullptr);
    for (const auto& kind : SharedContent()->characters.zombies()) {
        // Real and fake skins are checked alike. Only the start of the child's name has to match,
        // so one entry can stand for a family: Miner would accept a child called Miner_2.
        std::vector<std::string> names = kind.skins;
        names.insert(names.end(), kind.fakeSkins.begin(), kind.fakeSkins.end());
        for (const std::string& n : names) {
            const bool found = std::any_of(skins->children().begin(), skins->children().end(), [&](engine::Transform* c) {
                return std::string_view(c->gameObject()->name()).starts_with(n);
            });
            EXPECT_TRUE(found) << kind.name << " wears " << n;
        }
    }
    EXPECT_NE(z->transform().Find("Root/Hips/Spine_01"), nullptr) << "the burn particle's bone";
    const std::pair<const char*, BodyPartType> limbs[] = {{kHead, BodyPartType::Head},
                                                         {kArmL, BodyPartType::LeftArm},
                                                         {kArmR, BodyPartType::RightArm},
                                                         {kLegL, BodyPartType::LeftLeg},
                                                         {"Root/Hips/Thigh_R", BodyPartType::RightLeg}};
    for (const auto& [path, type] : limbs) {
        engine::Collider* c = LimbCollider(z, path);
        ASSERT_NE(c, nullptr) << path;
        EXPECT_EQ(c->gameObject()->layer(), w.world().layers().NameToLayer("Enemy")) << path;
        BodyPart* part = PartOf(z, path);
        ASSERT_NE(part, nullptr) << path;
        EXPECT_EQ(part->bodyPartType, type) << path;
        EXPECT_FALSE(part->gameObject()->activeSelf()) << "the cut-off part hides until cut";
    }
    ASSERT_NE(LimbCollider(z, kTrunk), nullptr);
    EXPECT_EQ(PartOf(z, kTrunk), nullptr) << "the trunk never comes off";
    EXPECT_NE(z->GetComponentInChildren<engine::HitReaction>(true), nullptr);
    EXPECT_NE(z->GetComponent<engine::FullBodyIK>(), nullptr);
    EXPECT_NE(z->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_NE(z->outline.Get(), nullptr);
    EXPECT_NE(z->offScreenIndicator.Get(), nullptr);
    EXPECT_NE(z->damageNumber.Get(), nullptr);
    EXPECT_NE(z->healthBar.Get(), nullptr);
    ASSERT_NE(z->bomb.Get(), nullptr);
    EXPECT_NE(z->bomb->GetComponent<Character_Controller::ArtilleryProjectile>(), nullptr);
    ASSERT_NE(z->gun.Get(), nullptr);
    EXPECT_NE(z->gun->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
    EXPECT_TRUE(static_cast<bool>(z->projectile)) << "the bile shot";
    EXPECT_NE(z->transform().Find("Camera"), nullptr);
    EXPECT_NE(z->ability.Get(), nullptr);
}

TEST(ZombieTemplate, WearsItsKindsSkinAndOnlyADetonatorCarriesTheBomb) {
    ZombieWorld w;
    Zombie* walker = w.Spawn(ZombieWorld::Kind("walker"), Vec3(10.0f, 0.0f, 10.0f));
    Zombie* bomber = w.Spawn(ZombieWorld::Kind("bomber"), Vec3(-10.0f, 0.0f, 10.0f));
    Zombie* spitter = w.Spawn(ZombieWorld::Kind("spitter"), Vec3(10.0f, 0.0f, -10.0f));
    auto shown = [](Zombie* z) {
        std::vector<std::string> out;
        for (engine::Transform* c : z->transform().Find("Skins")->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name());
        return out;
    };
    // A loop over an empty list passes, so the next check makes sure that the walker wears
    // something at all.
    for (const std::string& n : shown(walker)) EXPECT_TRUE(n.starts_with("Citizen_")) << n;
    EXPECT_FALSE(shown(walker).empty());
    for (const std::string& n : shown(bomber)) EXPECT_TRUE(n.starts_with("Miner")) << n;
    EXPECT_FALSE(walker->bomb->activeSelf());
    EXPECT_TRUE(bomber->bomb->activeSelf());
    EXPECT_FALSE(bomber->gun->activeSelf());
    EXPECT_TRUE(spitter->gun->activeSelf());
    EXPECT_EQ(walker->maxHealth, 62) << "60 at day level 1";
    EXPECT_EQ(walker->health, walker->maxHealth);
    EXPECT_FALSE(BarShown(walker));
    EXPECT_EQ(walker->zombieMovement->speed, 0.0f) << "starts idle";
}

TEST(ZombieTemplate, SkipsAZombieWithoutSkinsOrKind) {
    ZombieWorld w;
    // Spawn would assign a kind, so the template is instantiated directly, and "Skins" is removed
    // before the first step so that set-up has to cope without it.
    engine::GameObject* o = w.world().Instantiate(w.tpl, Vec3(5.0f, 0.0f, 5.0f), engine::Identity());
    w.world().Destroy(o->transform().Find("Skins")->gameObject());
    w.Step(3);  // no kind, no "Skins": set-up goes on without them
    auto* z = o->GetComponent<Zombie>();
    EXPECT_FALSE(z->IsHidden());
    z->TakeHit(500.0f);
    EXPECT_TRUE(z->IsDead());
}

TEST(ZombieAnimator, NamesEveryParameterStateAndEvent) {
    std::string error;
    auto c = engine::AnimatorController::Load(AssetDir() + "/animation/zombie.json", &error);
    ASSERT_TRUE(c) << error;
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(10.0f, 0.0f, 10.0f));
    engine::Animator* a = z->animator.Get();
    const char* params[] = {"Speed", "MoveAnimation", "Attack", "AttackAnimation", "OnFire", "OnFireAnimation",
                            "Dead", "DeadAnimation", "Direction", "HitCrawl", "HitCrawlAnimation", "KnockBack",
                            "KnockBackAnimation", "Ability", "AbilityAnimation", "Feast", "FeastAnimation", "Evasion",
                            "EvasionAnimation", "SpeedBuffer", "Shoot", "Stun", "StunAnimation", "LockChains",
                            "LockChainsAnimation", "Electric"};
    for (const char* p : params) EXPECT_TRUE(a->HasParameter(engine::Animator::StringToHash(p))) << p;
    EXPECT_EQ(a->GetFloat("SpeedBuffer"), 1.0f);
    EXPECT_EQ(a->GetFloat("AttackAnimation"), 2.0f) << "both arms at the start";

    const auto& layer = c->layers().at(0);
    auto state = [&](const std::string& n) -> const engine::AnimatorController::State* {
        for (const auto& s : layer.states)
            if (s.name == n) return &s;
        return nullptr;
    };
    for (const char* s : {"Idle", "Walk", "Chase", "Run", "Sprint", "Crawl", "HitCrawl", "Attack", "CrawlAttack",
                          "Feast", "KnockBack", "OnFire", "Stun", "LockChains", "Electric", "Ability", "Evasion",
                          "Shoot", "Death"})
        EXPECT_NE(state(s), nullptr) << s;
    // Each level walks faster than the one below: the agent takes that pace.
    float last = -1.0f;
    // Starting from -1 lets Idle have a speed of 0 and still demands that each later state is
    // strictly faster than the one before.
    for (const char* s : {"Idle", "Walk", "Chase", "Run", "Sprint"}) {
        const float speed = c->clips().at(static_cast<size_t>(state(s)->clip)).rootMotionSpeed;
        EXPECT_GT(speed, last) << s;
        last = speed;
    }
    // Gives the time of the named event in the state's clip, or -1 if the clip has none. Asking
    // for a time above 0 therefore fails both for a missing event and for one at the very start.
    auto eventAt = [&](const char* s, const char* fn) {
        const auto& clip = c->clips().at(static_cast<size_t>(state(s)->clip));
        for (const auto& e : clip.events)
            if (e.functionName == fn) return e.time;
        return -1.0f;
    };
    EXPECT_GT(eventAt("Attack", "Attack"), 0.0f);
    EXPECT_GT(eventAt("CrawlAttack", "CrawlAttack"), 0.0f);
    EXPECT_GT(eventAt("Shoot", "ZombieShoot"), 0.0f);
    ASSERT_EQ(state("Death")->scripts.size(), 1u);
    EXPECT_EQ(state("Death")->scripts[0].name, "ZombieDeadStateMachine");
}

TEST(ZombieSounds, TheCatalogHoldsEverySoundTheKindsName) {
    ZombieWorld w;
    const auto& clips = w.world().GetOrCreateSystem<engine::MediaSystem>().clips();
    for (const auto& k : SharedContent()->characters.zombies())
        for (const auto* list : {&k.hitSounds, &k.deathSounds, &k.abilitySounds, &k.onFireSounds, &k.eatingSounds})
            for (const std::string& id : *list) EXPECT_TRUE(clips.Find(id)) << k.name << ": " << id;
}

// ---- Damage intake ----

TEST(ZombieDamage, ShieldTakesTheHitUntilItBreaks) {
    struct Case {
        float shield;
        int damage;
        float shieldAfter;
        int healthLost;
        bool number;
        bool bar;
    };
    // A shield stops a hit only while it is larger than the hit. At 10 against 12 it breaks and
    // health loses all 12, not the 2 left over; at 10 against 10 it is used up and the full 10
    // still pass.
    const Case cases[] = {
        {10.0f, 4, 6.0f, 0, false, false},  // absorbed whole
        {10.0f, 12, 0.0f, 12, true, true},  // breaks: the full hit passes on
        {10.0f, 10, 0.0f, 10, true, true},  // exactly empties it
        {0.0f, 0, 0.0f, 0, false, true},    // no number for 0, but the bar shows
        {0.0f, -30, 0.0f, 0, false, true},  // a negative hit is 0
        {5.0f, -30, 5.0f, 0, false, false}, // and never recharges a shield
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Spawn(ZombieWorld::Kind("bruiser"), Vec3(20.0f, 0.0f, 20.0f));
        z->shield = c.shield;
        const int before = z->health;
        Hit(z, c.damage, kTrunk);
        SCOPED_TRACE(::testing::Message() << "shield " << c.shield << " hit " << c.damage);
        EXPECT_FLOAT_EQ(z->shield, c.shieldAfter);
        EXPECT_EQ(before - z->health, c.healthLost);
        EXPECT_EQ(Numbers(z) > 0, c.number);
        EXPECT_EQ(BarShown(z), c.bar);
        EXPECT_EQ(w.zombieDay->alerts, 1) << "the first hit on an idle zombie wakes the day, shielded or not";
        w.StepSeconds(0.6f);
        EXPECT_FALSE(BarShown(z)) << "an ordinary zombie's bar goes again";
    }
}

TEST(ZombieDamage, AKindWithItsOwnOutlineKeepsItsBarAfterAHit) {
    ZombieWorld w;
    Zombie* medic = w.Spawn(ZombieWorld::Kind("medic"), Vec3(20.0f, 0.0f, 20.0f));
    Zombie* plain = w.Spawn(ZombieWorld::Kind("walker"), Vec3(-20.0f, 0.0f, 20.0f));
    Hit(medic, 5, kTrunk);
    Hit(plain, 5, kTrunk);
    w.StepSeconds(0.6f);
    EXPECT_TRUE(BarShown(medic));
    EXPECT_FALSE(BarShown(plain));
    plain->SetHighlighted(true);
    Hit(plain, 5, kTrunk);
    w.StepSeconds(0.6f);
    EXPECT_TRUE(BarShown(plain)) << "the aimed-at zombie keeps it";
}

TEST(ZombieDamage, LimbRulesByKindAndHealthShare) {
    struct Case {
        const char* kind;
        const char* limb;
        int healthAfter;  // of 100
        bool cut;
        bool dead;
        bool crawling;
    };
    // The walker's head and leg rows come in pairs on either side of a line: the head goes at 50
    // percent health, the leg at 80, while an arm goes even at 99. The medic keeps its head until
    // 20 percent, and its arm and leg are still on at 30.
    const Case cases[] = {
        {"walker", kHead, 51, false, false, false}, {"walker", kHead, 50, true, true, false},
        {"medic", kHead, 21, false, false, false},  {"medic", kHead, 20, true, true, false},
        {"walker", kLegL, 81, false, false, false}, {"walker", kLegL, 80, true, false, true},
        {"walker", kArmL, 99, true, false, false},  {"medic", kArmL, 30, false, false, false},
        {"medic", kLegL, 30, false, false, false},
    };
    for (const Case& c : cases) {
        ZombieWorld w;
        Zombie* z = w.Spawn(ZombieWorld::Kind(c.kind), Vec3(20.0f, 0.0f, 20.0f));
        // With a maximum of 100, the health left is also the percentage that the limb rules look
        // at.
        z->maxHealth = 100;
        z->health = 100;
        Hit(z, 100 - c.healthAfter, c.limb);
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.limb << " at " << c.healthAfter);
        // A cut part may have left its bone, and PartOf then finds nothing, so null counts as cut.
        // This relies on the template test, which proves that each limb has its part to begin
        // with.
        EXPECT_EQ(PartOf(z, c.limb) == nullptr || PartOf(z, c.limb)->cut(), c.cut);
        EXPECT_EQ(z->IsDead(), c.dead);
        EXPECT_EQ(z->zombieMovement->IsCrawling(), c.crawling);
    }
}

TEST(ZombieDamage, ALegOnFireStaysOnAndArmsSetTheAttackVariant) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("hulk"), Vec3(20.0f, 0.0f, 20.0f));
    z->animator->SetBool("OnFire", true);
    // Half the health is gone, well past the 80 percent line for a leg, so the fire is what keeps
    // it on. The same damage lets a later hit of 1 take the leg once the fire is out.
    Hit(z, z->health / 2, kLegL);
    EXPECT_FALSE(z->zombieMovement->IsCrawling());
    z->animator->SetBool("OnFire", false);
    Hit(z, 1, kArmL);
    // The variant starts at 2 with both arms; one lost arm gives 1 and two give 3. Crawling then
    // brings it back to 1, although both arms are gone.
    EXPECT_EQ(z->animator->GetFloat("AttackAnimation"), 1.0f);
    Hit(z, 1, kArmR);
    EXPECT_EQ(z->animator->GetFloat("AttackAnimation"), 3.0f);
    Hit(z, 1, kLegL);
    EXPECT_TRUE(z->zombieMovement->IsCrawling());
    EXPECT_EQ(z->animator->GetFloat("AttackAnimation"), 1.0f) << "a crawler with a lost arm";
}

TEST(ZombieDamage, FloatDamageNeverCutsButStillKills) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(20.0f, 0.0f, 20.0f));
    // Taking 60 percent of 62 leaves the walker near 40 percent, low enough to lose a leg, but
    // this overload names no limb. The next hit is far larger than the health left, which must
    // stop at 0 and not turn negative.
    z->TakeHit(static_cast<float>(z->maxHealth) * 0.6f);
    EXPECT_FALSE(PartOf(z, kLegL)->cut());
    z->TakeHit(1000.9f);
    EXPECT_TRUE(z->IsDead());
    EXPECT_EQ(z->health, 0);
    const int hp = z->health;
    Hit(z, 10, kTrunk);
    EXPECT_EQ(z->health, hp) << "a dead zombie takes nothing";
}

// ---- Death and rewards ----

TEST(ZombieDeath, PaysExactlyOnce) {
    enum class Robber { None, Alive, Victim };
    // Twelve runs cover two day levels, three robber settings and two ways to die. Each has its
    // own world, so no payment carries over into the next.
    for (int level : {1, 20}) {
        for (Robber robber : {Robber::None, Robber::Alive, Robber::Victim}) {
            for (bool headShot : {true, false}) {
                ZombieWorld w(level);
                auto kind = robber == Robber::Victim ? ZombieWorld::Kind("pickpocket") : ZombieWorld::Kind("walker");
                if (robber == Robber::Alive) w.Spawn(ZombieWorld::Kind("pickpocket"), Vec3(-20.0f, 0.0f, 20.0f));
                Zombie* z = w.Spawn(kind, Vec3(20.0f, 0.0f, 20.0f));
                int drops = 0;
                // A single counting factory replaces the kind's own drops, so one death must call
                // it exactly once. The counter is captured by reference and lives only for this
                // run.
                z->dropItems = {[&drops](engine::World& world) {
                    ++drops;
                    return world.CreateObject("Drop");
                }};
                const int64_t coins = w.character->coinTally();
                const int32_t xp = w.character->currentLevelProgress;
                SCOPED_TRACE(::testing::Message() << "level " << level << " robber " << static_cast<int>(robber)
                                                  << (headShot ? " head shot" : " damage kill"));
                // The head shot leaves 1 health, so it is the lost head that kills; the other way
                // takes exactly the health left and touches no limb. Both must end in the same
                // single payment.
                if (headShot)
                    Hit(z, z->health - 1, kHead);  // leaves 1: below either head-shot line
                else
                    z->TakeHit(static_cast<float>(z->health));
                ASSERT_TRUE(z->IsDead());
                EXPECT_TRUE(z->paidOut());
                // The dead body is hit again through both overloads before the totals are read, so
                // a second payment would show below.
                z->TakeHit(100.0f);
                Hit(z, 100, kHead);
                const int32_t paidCoins = Zombie::CoinsFor(kind->givenCoins, level);
                // A living robber takes the coins but not the experience. If the victim is the
                // only robber, the player is paid, as TryFindRobber passes over the dead.
                EXPECT_EQ(w.character->coinTally() - coins, robber == Robber::Alive ? 0 : paidCoins);
                EXPECT_EQ(w.character->currentLevelProgress - xp, Zombie::ExperienceFor(kind->givenXP, level));
                EXPECT_EQ(drops, 1);
                EXPECT_EQ(z->animator->GetBool("Dead"), true);
                EXPECT_FALSE(z->zombieMovement->agent->enabled());
            }
        }
    }
}

TEST(ZombieDeath, RewardsAtDayLevelsAndTheDropsLand) {
    struct Case {
        int level;
        int coins;  // pickpocket: 8 coins, 30 xp
        int xp;
    };
    // Coins fit 8 × (1 + level / 8) and experience 30 × (1 + level / 50), both cut to whole
    // numbers: level 1 gives 9 and 30 (from 30.6), level 20 gives 28 and 42.
    for (const Case& c : {Case{1, 9, 30}, Case{20, 28, 42}}) {
        ZombieWorld w(c.level);
        Zombie* z = w.Spawn(ZombieWorld::Kind("pickpocket"), Vec3(20.0f, 0.0f, 20.0f));
        z->dropItems = {[](engine::World& world) { return world.CreateObject("Drop"); }};
        const int64_t coins = w.character->coinTally();
        const int32_t xp = w.character->currentLevelProgress;
        z->TakeHit(1e6f);
        EXPECT_EQ(w.character->coinTally() - coins, c.coins) << c.level;
        EXPECT_EQ(w.character->currentLevelProgress - xp, c.xp) << c.level;
        engine::GameObject* drop = w.world().Find("Drop");
        ASSERT_NE(drop, nullptr);
        // Read before the world steps again, so the drop is still at its starting place, 1 m above
        // where the zombie stood.
        EXPECT_EQ(drop->transform().position(), Vec3(20.0f, 1.0f, 20.0f));
        EXPECT_FALSE(z->outline->back.enabled);
        EXPECT_FALSE(z->offScreenIndicator->enabled());
        w.StepSeconds(10.5f);
        EXPECT_EQ(w.world().Find("Zombie"), nullptr) << "the body lies for 10 s";
    }
}

TEST(ZombieDeath, ARobberTakesTheCoinsAndPlaysItsAbility) {
    ZombieWorld w(20);
    Zombie* robber = w.Spawn(ZombieWorld::Kind("pickpocket"), Vec3(-20.0f, 0.0f, 20.0f));
    Zombie* victim = w.Spawn(ZombieWorld::Kind("walker"), Vec3(20.0f, 0.0f, 20.0f));
    auto* ability = robber->GetComponent<Character_Controller::ZombieAbility>();
    // The robber stands 40 m from its victim, so the theft does not depend on being near. A
    // changed time is the sign that its ability was used.
    const float before = ability->nextAbilityTime;
    const int64_t coins = w.character->coinTally();
    victim->TakeHit(1e6f);
    EXPECT_EQ(w.character->coinTally(), coins);
    EXPECT_NE(ability->nextAbilityTime, before) << "the cooldown restarts";
}

TEST(ZombieScaling, FormulasInSinglePrecision) {
    // The columns below belong to these levels. Health fits base × (1 + level / 30), cut and not
    // rounded: 320 at level 1 is 330.67 and gives 330, at level 100 it is 1386.67 and gives 1386.
    const int levels[] = {1, 20, 100, 200, 300};
    const int health60[] = {62, 100, 260, 460, 660};
    const int health320[] = {330, 533, 1386, 2453, 3520};
    // Coins fit base × (1 + level / 8): a base of 1 at level 20 is 3.5 and pays 3, while a base of
    // 8 gains exactly one coin a level.
    const int coins1[] = {1, 3, 13, 26, 38};
    const int coins8[] = {9, 28, 108, 208, 308};
    // Experience fits base × (1 + level / 50): 34 at level 20 is 47.6 and pays 47.
    const int xp10[] = {10, 14, 30, 50, 70};
    const int xp34[] = {34, 47, 102, 170, 238};
    // For this strong attack the level is simply added before the cut: 75.9 + 20 = 95.9 gives 95.
    const int attack76[] = {76, 95, 175, 275, 375};
    const int shot12[] = {12, 14, 24, 36, 48};
    // One percent a level explains the row for 12, where 14.4 gives 14. For 37.5 it would give 45,
    // 75 and 150 at levels 20, 100 and 300, but 44, 74 and 149 are expected, so a formula that
    // looks equal on paper can fail here.
    const int shot37[] = {37, 44, 74, 112, 149};
    // The damage bonus is half the level and the radius bonus a hundredth of it, both in whole
    // steps: level 1 adds no damage, and level 20 adds 10 damage but no radius.
    const int bombDamage[] = {0, 10, 50, 100, 150};
    const float bombRadius[] = {0.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 5; ++i) {
        const int l = levels[i];
        SCOPED_TRACE(l);
        EXPECT_EQ(Zombie::MaxHealthFor(60.0f, l), health60[i]);
        EXPECT_EQ(Zombie::MaxHealthFor(320.0f, l), health320[i]);
        EXPECT_EQ(Zombie::CoinsFor(1, l), coins1[i]);
        EXPECT_EQ(Zombie::CoinsFor(8, l), coins8[i]);
        EXPECT_EQ(Zombie::ExperienceFor(10, l), xp10[i]);
        EXPECT_EQ(Zombie::ExperienceFor(34, l), xp34[i]);
        EXPECT_EQ(Zombie::AttackDamageFor(8.0f, l), 8) << "below 50 a hit never grows";
        EXPECT_EQ(Zombie::AttackDamageFor(75.9f, l), attack76[i]);
        EXPECT_EQ(Zombie::ShotDamageFor(12.0f, l), shot12[i]);
        EXPECT_EQ(Zombie::ShotDamageFor(37.5f, l), shot37[i]);
        EXPECT_EQ(Zombie::BombDamageBonus(l), bombDamage[i]);
        EXPECT_EQ(Zombie::BombRadiusBonus(l), bombRadius[i]);
    }
    EXPECT_EQ(Zombie::CoinsFor(7, 0), 7);
    EXPECT_EQ(Zombie::ExperienceFor(30, 0), 30);
    EXPECT_EQ(Zombie::AttackDamageFor(75.9f, 0), 75);
    EXPECT_EQ(Zombie::FakeDeathsFor(2.0f, 0), 0);
    // Together with the trickster's 12 × 20 / 120, this fits base × selected level / 120, here 2 ×
    // 120 / 120 = 2.
    EXPECT_EQ(Zombie::FakeDeathsFor(2.0f, 120), 2);
}

// ---- The special kinds ----

TEST(ZombieDetonator, TheBombIsAuthoredPlusTheLevelAndNeverCompounds) {
    ZombieWorld w(100);
    Zombie* z = w.Spawn(ZombieWorld::Kind("bomber"), Vec3(20.0f, 0.0f, 20.0f));
    // Three more set-ups must still end at the authored values plus one bonus, which at level 100
    // is 50 damage and 1 of radius. Adding to the previous result instead would raise the bomb
    // with each pass.
    for (int i = 0; i < 3; ++i) z->SetUp(true);
    EXPECT_EQ(z->bombEffect().damage, Scenes::kZombieBombDamage + 50);
    EXPECT_EQ(z->bombEffect().radius, Scenes::kZombieBombRadius + 1.0f);
}

TEST(ZombieDetonator, ItsAttackBlowsItUpAndTheBlastHitsThePlayerAndZombiesNear) {
    ZombieWorld w(1);
    Zombie* z = w.Spawn(ZombieWorld::Kind("bomber"), Vec3(0.0f, 0.0f, 1.2f));
    // The walker stands about 1.3 m from the bomber, near enough for the blast. At level 1 both
    // bomb bonuses are 0, so the authored values alone do the damage.
    Zombie* near = w.Spawn(ZombieWorld::Kind("walker"), Vec3(1.0f, 0.0f, 2.0f));
    const int player = w.character->health;
    z->Attack();
    EXPECT_TRUE(z->IsDead());
    EXPECT_LT(w.character->health, player);
    EXPECT_LT(near->health, near->maxHealth);
    const int after = w.character->health;
    z->Attack();
    z->TakeHit(100.0f);
    EXPECT_EQ(w.character->health, after) << "one blast";
}

TEST(ZombieBamboozle, FakesItsDeathsThenDies) {
    ZombieWorld w(1, 20);  // 12 × 20 / 120: two fake deaths
    Zombie* z = w.Spawn(ZombieWorld::Kind("trickster"), Vec3(20.0f, 0.0f, 20.0f));
    const int64_t coins = w.character->coinTally();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A killing blow becomes a fake death: health is refilled, the count goes up and the
        // zombie hides. After 2.1 s it must be within 1.5 m of its spawn point on each axis, and
        // by 2.6 s it must show itself again.
        z->TakeHit(1e6f);
        EXPECT_FALSE(z->IsDead());
        EXPECT_TRUE(z->IsHidden());
        EXPECT_EQ(z->health, z->maxHealth);
        EXPECT_EQ(z->abilityHooks()->numerOfDeath(), round + 1);
        z->TakeHit(1e6f);
        EXPECT_EQ(z->health, z->maxHealth) << "hidden: hits do nothing";
        w.StepSeconds(2.1f);
        const Vec3 at = z->transform().position();
        EXPECT_LE(std::abs(at.x - z->spawnPosition.x), 1.5f);
        EXPECT_LE(std::abs(at.z - z->spawnPosition.z), 1.5f);
        w.StepSeconds(0.5f);
        EXPECT_FALSE(z->IsHidden());
    }
    EXPECT_EQ(w.character->coinTally(), coins);
    // Both fake deaths are used up and have paid nothing, so this third killing blow is the real
    // one and the first to pay.
    z->TakeHit(1e6f);
    EXPECT_TRUE(z->IsDead());
    EXPECT_GT(w.character->coinTally(), coins);
}

TEST(ZombieBamboozle, NeverFakesOnTheFirstDay) {
    ZombieWorld w(1, 0);
    Zombie* z = w.Spawn(ZombieWorld::Kind("trickster"), Vec3(20.0f, 0.0f, 20.0f));
    z->TakeHit(1e6f);
    EXPECT_TRUE(z->IsDead());
}

// ---- Attacks ----

TEST(ZombieAttacks, AttackCrawlAttackAndShot) {
    ZombieWorld w(20);
    Zombie* z = w.Spawn(ZombieWorld::Kind("hulk"), Vec3(0.0f, 0.0f, 1.2f));
    int hp = w.character->health;
    z->Attack();
    EXPECT_EQ(hp - w.character->health, Zombie::AttackDamageFor(28.0f, 20));
    hp = w.character->health;
    // The buffer multiplies the damage. 28 stays 28 at level 20, as hits below 50 do not grow, so
    // 1.5 × 28 = 42 is expected. The crawl attack ignores the buffer and does 14, half of 28.
    z->animator->SetFloat("SpeedBuffer", 1.5f);
    z->Attack();
    EXPECT_EQ(hp - w.character->health, static_cast<int>(1.5f * static_cast<float>(Zombie::AttackDamageFor(28.0f, 20))));
    hp = w.character->health;
    z->CrawlAttack();
    EXPECT_EQ(hp - w.character->health, 14) << "half the plain damage";

    Zombie* far = w.Spawn(ZombieWorld::Kind("hulk"), Vec3(0.0f, 0.0f, 8.0f));
    // Read again after the spawn, because its two settling steps run the world while the first
    // hulk still stands close to the player.
    hp = w.character->health;
    far->Attack();
    far->CrawlAttack();
    EXPECT_EQ(w.character->health, hp) << "out of reach";

    Zombie* spitter = w.Spawn(ZombieWorld::Kind("spitter"), Vec3(6.0f, 0.0f, 6.0f));
    const size_t before = w.world().FindObjectsOfType<Character_Controller::ProjectileScript>().size();
    spitter->ZombieShoot();
    auto shots = w.world().FindObjectsOfType<Character_Controller::ProjectileScript>();
    ASSERT_EQ(shots.size(), before + 1);
    // A base of 12 at level 20 gives 14. The mask on the next line has one bit per layer and sets
    // only the player's, so the shot does not aim at other zombies.
    EXPECT_EQ(shots.back()->weapon.fireDamage, Zombie::ShotDamageFor(12.0f, 20));
    EXPECT_EQ(shots.back()->weapon.aimLayerMask, 1u << w.world().layers().NameToLayer("Player"));
    const Vec3 f = spitter->transform().forward();
    EXPECT_LT(engine::Distance(f, engine::Normalized(Vec3(-6.0f, 0.0f, -6.0f))), 0.05f) << "turned to the player";
}

TEST(ZombieAttacks, TheAnimatorRaisesTheAttackEventInReach) {
    ZombieWorld w(1);
    Zombie* z = w.Spawn(ZombieWorld::Kind("hulk"), Vec3(0.0f, 0.0f, 0.9f));
    const int hp = w.character->health;
    // The test never calls Attack itself, so the player must lose health through the running
    // animation and its event, within 4 s.
    EXPECT_TRUE(w.StepUntil([&] { return w.character->health < hp; }, 4.0f));
    EXPECT_TRUE(z->animator->GetBool("Attack"));
}

TEST(ZombieHighlight, OutlineAndBarFollowTheAim) {
    ZombieWorld w;
    Zombie* plain = w.Spawn(ZombieWorld::Kind("walker"), Vec3(20.0f, 0.0f, 20.0f));
    Zombie* medic = w.Spawn(ZombieWorld::Kind("medic"), Vec3(-20.0f, 0.0f, 20.0f));
    plain->SetHighlighted(true);
    EXPECT_TRUE(plain->IsHighlighted());
    EXPECT_TRUE(BarShown(plain));
    plain->SetHighlighted(false);
    EXPECT_FALSE(plain->outline->front.enabled);
    EXPECT_FALSE(BarShown(plain));
    medic->SetHighlighted(true);
    EXPECT_TRUE(medic->IsHighlighted());
    // Losing the aim switches a plain zombie's outline off, but the medic falls back to the colour
    // of its own kind, so its outline stays on.
    medic->SetHighlighted(false);
    EXPECT_TRUE(medic->outline->front.enabled);
    EXPECT_EQ(medic->outline->front.color, medic->zombieScriptable->outlineColor);
    medic->TakeHit(1e6f);
    medic->SetHighlighted(true);
    EXPECT_FALSE(medic->IsHighlighted()) << "the dead are not aimed at";
}

TEST(ZombieSound, PausedAtTimeScaleZeroResumes) {
    ZombieWorld w;
    Zombie* z = w.Spawn(ZombieWorld::Kind("walker"), Vec3(20.0f, 0.0f, 20.0f));
    z->StartChasing();
    z->KnockBack(1.0f);  // plays a hit sound
    ASSERT_TRUE(z->audioSource->isPlaying());
    // The world is still stepped at time scale 0, and that step is what pauses the sound. The step
    // after the scale is restored resumes it, so neither change shows before a step has run.
    w.world().time.timeScale = 0.0f;
    w.Step();
    EXPECT_TRUE(z->audioSource->isPaused());
    w.world().time.timeScale = 1.0f;
    w.Step();
    EXPECT_FALSE(z->audioSource->isPaused());
}

}  // namespace
}  // namespace Quellmarch::testing
