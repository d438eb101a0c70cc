/*
 * Moves a zombie and feeds its animator. On a normal frame Update chases the player, flags an
 * attack when the player is in reach, takes the agent's pace from the animation and turns the
 * body. Much of the state lives in animator parameters: the queries read them back, and the status
 * effects steer a zombie by setting them. Death, a fight between zombies and a knock-back each end
 * the frame early, in that order. Awake must have filled the handles first, though most methods
 * tolerate a missing component.
 */
#include "combat/zombies/ZombieMovement.h"

#include <algorithm>
#include <cmath>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/player/Character.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/IZombieDay.h"
#include "combat/zombies/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

namespace {
constexpr float kTurnRate = 5.0f;
constexpr float kMinTurnOffset = 1e-4f;  // nearer than this the look direction is undefined
}  // namespace

// ---- ZombieSpeedAnimations ----

int32_t ZombieSpeedAnimations::CountFor(int32_t level) {
    // A level without a case here, crawling among them, has no move animations and counts 0.
    switch (static_cast<ZombieSpeed>(level)) {
        case ZombieSpeed::Idle: return 11;
        case ZombieSpeed::Walk: return 10;
        case ZombieSpeed::Chase: return 5;
        case ZombieSpeed::Run: return 4;
        case ZombieSpeed::Sprint: return 5;
        default: return 0;
    }
}

int32_t ZombieSpeedAnimations::RandomMoveAnimation(int32_t level, engine::Random& random) {
    const int32_t n = CountFor(level);
    // A level with no animations yields 0 without drawing a number, so the shared gameplay random
    // sequence does not advance.
    return n > 0 ? random.Range(0, n) : 0;
}

// The parameter names are hashed once here and used by hash afterwards. They must match the names
// in the animator's setup exactly.
ZombieAnimatorIds::ZombieAnimatorIds()
    : speed(engine::Animator::StringToHash("Speed")),
      moveAnimation(engine::Animator::StringToHash("MoveAnimation")),
      attack(engine::Animator::StringToHash("Attack")),
      attackAnimation(engine::Animator::StringToHash("AttackAnimation")),
      onFire(engine::Animator::StringToHash("OnFire")),
      onFireAnimation(engine::Animator::StringToHash("OnFireAnimation")),
      dead(engine::Animator::StringToHash("Dead")),
      deadAnimation(engine::Animator::StringToHash("DeadAnimation")),
      direction(engine::Animator::StringToHash("Direction")),
      hitCrawl(engine::Animator::StringToHash("HitCrawl")),
      hitCrawlAnimation(engine::Animator::StringToHash("HitCrawlAnimation")),
      knockBack(engine::Animator::StringToHash("KnockBack")),
      knockBackAnimation(engine::Animator::StringToHash("KnockBackAnimation")),
      ability(engine::Animator::StringToHash("Ability")),
      abilityAnimation(engine::Animator::StringToHash("AbilityAnimation")),
      feast(engine::Animator::StringToHash("Feast")),
      feastAnimation(engine::Animator::StringToHash("FeastAnimation")),
      evasion(engine::Animator::StringToHash("Evasion")),
      evasionAnimation(engine::Animator::StringToHash("EvasionAnimation")),
      speedBuffer(engine::Animator::StringToHash("SpeedBuffer")),
      shoot(engine::Animator::StringToHash("Shoot")),
      stun(engine::Animator::StringToHash("Stun")),
      stunAnimation(engine::Animator::StringToHash("StunAnimation")),
      lockChains(engine::Animator::StringToHash("LockChains")),
      lockChainsAnimation(engine::Animator::StringToHash("LockChainsAnimation")),
      electric(engine::Animator::StringToHash("Electric")) {}

// ---- Queries ----

bool ZombieMovement::IsDead() const {
    const engine::Animator* a = animator.Get();
    // A missing animator counts as dead, whereas the queries below answer false without one. This
    // stops Update and the Play methods alike.
    return !a || a->GetBool(ids.dead);
}
bool ZombieMovement::IsHidden() const {
    engine::Transform* skins = transform().Find("Skins");
    // A zombie without a Skins child counts as visible.
    return skins && !skins->gameObject()->activeSelf();
}
bool ZombieMovement::IsCrawling() const {
    const engine::Animator* a = animator.Get();
    // Reads the animator's parameter, not the speed field. Poison divides the field by three, but
    // Update keeps writing -1 for a crawler, so it still counts as crawling.
    return a && a->GetFloat(ids.speed) == -1.0f;
}
bool ZombieMovement::IsOnFire() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(ids.onFire);
}
bool ZombieMovement::IsStunned() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(ids.stun);
}
bool ZombieMovement::IsElectrified() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(ids.electric);
}
bool ZombieMovement::IsAttacking() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(ids.attack);
}
bool ZombieMovement::IsMoving() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetFloat(ids.speed) != 0.0f;
}
bool ZombieMovement::HasSpeedBoost() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetFloat(ids.speedBuffer) != 1.0f;
}
bool ZombieMovement::IsInKnockBack() const {
    const engine::Animator* a = animator.Get();
    // Asks which state layer 0 is playing, so it holds only while the knock-back really plays, not
    // from the moment it is triggered.
    return a && a->GetCurrentStateInfo(0).name == kKnockBackState;
}
bool ZombieMovement::CanAct() const {
    return !IsOnFire() && animator && !IsDead() && !IsAttacking() && !IsStunned() && !IsElectrified();
}

engine::Random& ZombieMovement::random() const { return world().gameplayRandom(); }

// ---- Lifecycle ----

void ZombieMovement::Awake() {
    zombie.Reset(GetComponent<Zombie>());
    animator.Reset(GetComponent<engine::Animator>());
    agent.Reset(GetComponent<engine::NavMeshAgent>());
}

void ZombieMovement::Start() {
    if (engine::Animator* a = animator.Get()) a->SetFloat(ids.attackAnimation, 2.0f);
}

// ---- Operations ----

void ZombieMovement::SetSpeed(float level) {
    // Sets the level, the agent's turning and size, and a random move animation. The agent's
    // travel speed is not set here; FollowRootMotion takes it from the animation.
    speed = level;
    if (engine::NavMeshAgent* a = agent.Get()) {
        // Levels below 1 count as 1 here: level 3 gives a turn speed of 300 and a radius of 1.05,
        // while a slowed 0.67 or a crawler gives 100 and 0.35.
        a->angularSpeed = std::max(level, 1.0f) * 100.0f;
        a->radius = std::max(level, 1.0f) * 0.35f;
    }
    if (engine::Animator* an = animator.Get())
        an->SetFloat(ids.moveAnimation,
                     static_cast<float>(ZombieSpeedAnimations::RandomMoveAnimation(static_cast<int32_t>(level), random())));
}

void ZombieMovement::StartCrawling() {
    engine::Animator* an = animator.Get();
    // The crawling check also protects the stopping distance, which is doubled below and would
    // grow again with each call.
    if (!an || IsCrawling() || IsDead()) return;
    an->SetFloat(ids.hitCrawlAnimation, static_cast<float>(random().RangeInclusive(0, 2)));
    an->SetTrigger(ids.hitCrawl);
    SetSpeed(static_cast<float>(ZombieSpeed::Crawling));
    // Written at once instead of waiting for Update, so that IsCrawling already holds for whatever
    // is called next.
    an->SetFloat(ids.speed, speed);
    if (engine::NavMeshAgent* a = agent.Get()) a->stoppingDistance *= 2.0f;
}

engine::Vec3 ZombieMovement::FeedingPosition(const engine::GameObject& body) const {
    // A body at x 4, z 6 is eaten from x 3.5, z 5.5, at the zombie's own height.
    const engine::Vec3 b = body.transform().position();
    return {b.x - 0.5f, transform().position().y, b.z - 0.5f};
}

// Returns false and changes nothing if another enemy already occupies the spot. Otherwise the
// zombie is placed there directly, without walking, and turned to face the body.
bool ZombieMovement::StartFeast(engine::GameObject& body) {
    const engine::Vec3 spot = FeedingPosition(body);
    if (Zombie* z = zombie.Get())
        if (IZombieDay* day = z->day())
            for (const auto& enemy : day->GetEnemies()) {
                const engine::GameObject* e = enemy.Get();
                // The comparison is on squared length, so 1e-10 means within 0.00001: only a
                // zombie placed on this very spot blocks it, not one standing near.
                if (e && e != gameObject() && engine::SqrLength(e->transform().position() - spot) < 1e-10f) return false;
            }
    engine::Animator* an = animator.Get();
    if (an) {
        an->SetFloat(ids.feastAnimation, static_cast<float>(random().RangeInclusive(0, 4)));
        an->SetBool(ids.feast, true);
    }
    transform().SetPosition(spot);
    engine::Vec3 look = body.transform().position() - spot;
    look.y = 0.0f;
    if (engine::Length(look) > kMinTurnOffset) transform().SetRotation(engine::LookRotation(engine::Normalized(look)));
    return true;
}

void ZombieMovement::StopFeast() {
    if (engine::Animator* an = animator.Get()) an->SetBool(ids.feast, false);
}

void ZombieMovement::PlayShoot() {
    engine::Animator* an = animator.Get();
    if (!an || IsDead()) return;
    an->SetTrigger(ids.shoot);
}

void ZombieMovement::PlayAbility() {
    engine::Animator* an = animator.Get();
    // A crawler plays no ability animation, though PlayShoot and PlayEvasion do work for it.
    if (!an || IsCrawling() || IsDead()) return;
    // The variant is chosen before the trigger is set, so the animator has the right number when
    // it enters the state.
    an->SetFloat(ids.abilityAnimation, static_cast<float>(random().RangeInclusive(0, 4)));
    an->SetTrigger(ids.ability);
}

void ZombieMovement::PlayEvasion() {
    engine::Animator* an = animator.Get();
    if (!an || IsDead()) return;
    an->SetFloat(ids.evasionAnimation, static_cast<float>(random().RangeInclusive(0, 1)));
    an->SetTrigger(ids.evasion);
}

// ---- The frame ----

bool ZombieMovement::PlayerWithin(float distance) const {
    // Update passes stoppingDistance times speed plus a margin, which can fall below zero when
    // speed is negative; such a radius means out of reach.
    if (distance < 0.0f) return false;
    return engine::PhysicsWorld::Of(world()).CheckSphere(transform().position(), distance,
                                                         CombatLayers::Bit(CombatLayers::Player),
                                                         engine::QueryTriggerInteraction::Collide);
}

void ZombieMovement::TurnTowardPlayer() {
    const engine::GameObject* t = target.Get();
    if (!t) return;
    engine::Vec3 offset = t->transform().position() - transform().position();
    offset.y = 0.0f;  // about the vertical axis only
    // A player right above or below leaves no horizontal direction to normalise, so the zombie
    // keeps its facing.
    if (engine::Length(offset) < kMinTurnOffset) return;
    const engine::Quat look = engine::LookRotation(engine::Normalized(offset));
    // Turns by a fraction of the remaining angle: at a frame time of 0.02 that is 0.02 * 5 = 0.1,
    // a tenth of the way, so the turn slows as it nears the player.
    transform().SetRotation(engine::Slerp(transform().rotation(), look, world().time.deltaTime * kTurnRate));
}

// Matches AddEffect, which stops the agent only for a stun or freeze that has a particle. Without
// this check Update would set the agent walking again on the next frame.
bool ZombieMovement::HeldByEffect() const {
    const Zombie* z = zombie.Get();
    if (!z) return false;
    return std::any_of(z->activeEffects.begin(), z->activeEffects.end(), [](const ArtilleryProjectileEffect& e) {
        return (e.projectileEffect == ProjectileEffectKind::Stune || e.projectileEffect == ProjectileEffectKind::Freeze) &&
               static_cast<bool>(e.effectEnemyParticle);
    });
}

bool ZombieMovement::IsWalking() const {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->enabled() && !a->isStopped;
}

void ZombieMovement::FollowRootMotion() {
    engine::NavMeshAgent* a = agent.Get();
    const engine::Animator* an = animator.Get();
    if (!a || !an) return;
    const float pace = an->GetRootMotionSpeed(0);
    // A pace of zero, as in an animation without travel, keeps the last speed so the agent does
    // not stall.
    if (pace > 0.0f) a->speed = pace;
}

// Heads for the goal, or for the nearest reachable point when the goal lies off the mesh. The
// search result is kept between frames, as the player may stay off the mesh for long.
void ZombieMovement::Chase(engine::NavMeshAgent& a, const engine::Vec3& goal) {
    if (a.SetDestination(goal) || !a.isOnNavMesh()) {
        // Once the goal is accepted the stored point is dropped, so the next time off the mesh
        // starts with a fresh search.
        offMeshValid_ = false;
        return;
    }
    // Without this the zombie would stand wherever it was for as long as the
    // player stays in the gap.
    constexpr float kResample = 0.25f;
    // The distance is measured from the goal of the last search, so small steps add up: at 0.1 a
    // frame in one direction, the third frame reaches 0.3 and searches again.
    if (!offMeshValid_ || engine::Distance(goal, offMeshGoal_) > kResample) {
        engine::NavMeshHit hit;
        const engine::NavigationSystem* nav = world().GetSystem<engine::NavigationSystem>();
        // A failed search is remembered too and is not repeated until the goal moves far enough.
        offMeshFound_ = nav && nav->SamplePosition(goal, hit, kOffMeshReach, a.areaMask);
        offMeshNearest_ = hit.position;
        offMeshGoal_ = goal;
        offMeshValid_ = true;
    }
    if (offMeshFound_) a.SetDestination(offMeshNearest_);
}

// The order of the early exits matters: death comes before the fight check, and the fight before
// the knock-back and the chase.
void ZombieMovement::Update() {
    engine::NavMeshAgent* a = agent.Get();
    engine::Animator* an = animator.Get();
    // A dead zombie stands still even when a rave fight had paired it.
    if (!an || IsDead()) {
        if (a) a->SetEnabled(false);
        return;
    }
    if (Zombie* z = zombie.Get())
        if (z->opponent || z->attacker) return;  // the fight steers it
    if (IsInKnockBack()) {
        // The agent is off during the knock-back so it does not pull against the animation; the
        // normal frame below switches it on again.
        if (a) a->SetEnabled(false);
        return;
    }

    const Zombie* z = zombie.Get();
    Character* player = z ? z->character.Get() : nullptr;
    // Refreshed on each normal frame, so a player who is gone clears the target and
    // TurnTowardPlayer does nothing.
    target.Reset(player ? player->gameObject() : nullptr);
    if (a && a->enabled() && player) Chase(*a, player->transform().position());

    const float stopping = a ? a->stoppingDistance : 0.0f;
    const bool onFire = IsOnFire();
    // A burning zombie neither attacks nor turns toward the player, however near.
    const bool inReach = !onFire && PlayerWithin(stopping + kReachMargin);
    an->SetBool(ids.attack, inReach);
    an->SetFloat(ids.speed, IsCrawling() ? -1.0f : speed);
    if (a) {
        // In reach the agent holds (it keeps its place in the crowd and its
        // path), so a player on the edge of reach costs no re-joins.
        a->SetEnabled(speed != 0.0f);
        a->isStopped = inReach || HeldByEffect();
    }
    FollowRootMotion();
    // The turning range grows with speed: with a stopping distance of 1.5 and speed 3 it is 4.5
    // plus the margin, while the attack above needs 1.5 plus the margin. A fast zombie thus faces
    // the player before it can strike.
    if (!onFire && PlayerWithin(stopping * speed + kReachMargin)) TurnTowardPlayer();
}

}  // namespace Character_Controller
