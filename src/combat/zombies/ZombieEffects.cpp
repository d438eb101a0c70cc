// The zombie's status effects, the rave fight and the hooks the ability
// component calls. The rest of Zombie lives in Zombie.cpp.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/effects/ProjectileEffectKind.h"
#include "combat/weapons/Targets.h"
#include "combat/zombies/Zombie.h"
#include "combat/zombies/ZombieMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"

namespace Character_Controller {

namespace {

using Kind = ProjectileEffectKind;

constexpr const char* kBurnBone = "Root/Hips/Spine_01";
// HasSpeedBoost in ZombieMovement compares the animator parameter with exactly this value, so
// anything else written at the end of a boost would count as a boost still running and block the
// next one.
constexpr float kSpeedBoostNone = 1.0f;

// Decides two things at once: which effects make a zombie worth cleansing, and which ones a
// RebuffCounter refuses outright. Bleeding falls to the default, so it neither triggers a cleanse
// nor is refused there.
bool IsCleansable(Kind k) {
    switch (k) {
        case Kind::Burn:
        case Kind::Stune:
        case Kind::Freeze:
        case Kind::LockChains:
        case Kind::Poison:
        case Kind::Rave:
        case Kind::Electric:
            return true;
        default:
            return false;
    }
}

// Gives the index of the first entry of the kind, or -1. The first is enough, because ApplyEffect
// and ShareEffect both look for the kind before they add it.
int FirstOf(const std::vector<ArtilleryProjectileEffect>& list, Kind k) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].projectileEffect == k) return static_cast<int>(i);
    return -1;
}

bool Holds(const std::vector<ArtilleryProjectileEffect>& list, Kind k) { return FirstOf(list, k) >= 0; }

// Every object under root (root excluded) with this name, inactive ones too.
void CollectNamed(engine::GameObject& root, const std::string& name, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* c : root.transform().children()) {
        engine::GameObject* o = c->gameObject();
        if (o->name() == name) out.push_back(o);
        CollectNamed(*o, name, out);
    }
}

// Clamps a 64-bit sum to the 32-bit range instead of letting it wrap: 2147483000 + 1000 gives
// 2147483647, not a negative health.
int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- Queries ----

bool Zombie::HasEffect(const ArtilleryProjectileEffect& effect) const {
    return Holds(activeEffects, effect.projectileEffect);
}

bool Zombie::IsBurning() const { return Holds(activeEffects, Kind::Burn); }

bool Zombie::IsPoisoned() const { return Holds(activeEffects, Kind::Poison); }

bool Zombie::HasCleansableEffect() const {
    return std::any_of(activeEffects.begin(), activeEffects.end(),
                       [](const ArtilleryProjectileEffect& e) { return IsCleansable(e.projectileEffect); });
}

// ---- Taking effects ----

void Zombie::ApplyEffect(const ArtilleryProjectileEffect& effect) {
    // A kind already running is renewed, not stacked: its clock goes back to the full duration,
    // while its damage and other values stay those of the first hit.
    if (IsDead()) return;
    const int like = FirstOf(activeEffects, effect.projectileEffect);
    if (like >= 0) {
        ArtilleryProjectileEffect& running = activeEffects[static_cast<size_t>(like)];
        // Despite its name this field counts down in TickEffects, so setting it to effectDuration
        // gives the entry its whole time again.
        running.effectDurationTimeSpent = running.effectDuration;
        return;
    }
    AddEffect(effect);
}

// Unlike ApplyEffect this never renews an entry. Neighbours share on their ticks, so a renewal
// here would let two zombies standing together keep each other's effect alive without end.
void Zombie::ShareEffect(const ArtilleryProjectileEffect& effect) {
    if (IsDead()) return;
    if (!Holds(activeEffects, effect.projectileEffect)) AddEffect(effect);
}

// Runs in two stages: first the refusals by kind, specialist and immunity, then the entry is
// stored and its visuals start. Both callers have already checked that the kind is not held; this
// method does not check again.
void Zombie::AddEffect(const ArtilleryProjectileEffect& effect) {
    const Kind kind = effect.projectileEffect;
    // These two kinds are never kept as entries, so they do not tick, spread or expire here.
    if (kind == Kind::Damage || kind == Kind::BlackHole) return;

    switch (specialist()) {
        case SpecialistKind::PoisonResistant:
            if (kind == Kind::Poison) return;
            break;
        case SpecialistKind::FireResistant:
            if (kind == Kind::Burn) return;
            break;
        case SpecialistKind::RebuffCounter:
            if (IsCleansable(kind)) return;
            break;
        default:
            break;
    }
    const float t = now();
    // The bounds are inclusive: poison cured at clock 10 with a protection of 5 is refused up to
    // and including 15. Each cure guards against its own kind, while a cleanse guards against
    // burn, poison and electric but lets a stun land again at once.
    if (kind == Kind::Burn && t <= burnImmuneUntil) return;
    if (kind == Kind::Poison && t <= poisonImmuneUntil) return;
    if ((kind == Kind::Burn || kind == Kind::Poison || kind == Kind::Electric) && t <= cleanseImmuneUntil) return;

    // The entry is stored before any visual work, so the early returns below skip only the show:
    // the effect still ticks, deals damage and expires.
    activeEffects.push_back(ArtilleryProjectileEffect::CopyOf(effect));
    // Visuals, animation and movement come only with a particle to show them.
    if (!effect.effectEnemyParticle) return;

    engine::Animator* anim = animator.Get();
    ZombieMovement* movement = zombieMovement.Get();
    engine::NavMeshAgent* agent = movement ? movement->agent.Get() : nullptr;
    engine::Random& random = world().gameplayRandom();
    // The worn object gets this name because DestroyWorn later finds it by the same lookup; a
    // different name would leave the particle on the zombie after the effect ends.
    const std::string wornName = EffectNames::GetEnemyParticleName(kind);
    auto attach = [&]() -> engine::GameObject* {
        engine::GameObject* worn = world().Instantiate(effect.effectEnemyParticle, &transform());
        if (worn) worn->SetName(wornName);
        return worn;
    };

    switch (kind) {
        case Kind::Burn: {
            // A zombie whose animator already has the fire flag set gets no second set of flames.
            if (!anim || !movement || movement->IsOnFire() || IsDead()) return;
            if (movement->IsCrawling()) {
                TakeHit(static_cast<float>(health));  // fire finishes a crawler
                return;
            }
            anim->SetFloat(movement->ids.onFireAnimation, static_cast<float>(random.RangeInclusive(0, 3)));
            anim->SetBool(movement->ids.onFire, true);
            engine::Transform* bone = transform().Find(kBurnBone);
            // Without the bone the zombie still plays its burning animation, only without flames.
            if (!bone) return;
            engine::GameObject* worn =
                world().Instantiate(effect.effectEnemyParticle, bone->position() - engine::Vec3(0.0f, 0.2f, 0.0f),
                                    engine::Euler(-90.0f, 0.0f, 0.0f), bone);
            if (worn) worn->SetName(wornName);
            break;
        }
        case Kind::Stune:
            if (anim && movement) {
                anim->SetFloat(movement->ids.stunAnimation, static_cast<float>(random.RangeInclusive(0, 1)));
                anim->SetBool(movement->ids.stun, true);
            }
            attach();
            if (agent) agent->isStopped = true;
            break;
        case Kind::Freeze: {
            engine::GameObject* worn = attach();
            // The particles live 1.6 less than the effect, so a freeze of 5 gets a lifetime of
            // 3.4.
            if (worn)
                if (auto* particles = worn->GetComponent<engine::ParticleSystem>())
                    particles->startLifetime = effect.effectDuration - 1.6f;
            if (anim) anim->SetEnabled(false);  // the body holds its pose
            // ZombieMovement::Update rewrites isStopped in its normal frame and keeps the agent
            // held through HeldByEffect, which looks for a stun or freeze entry with a particle.
            // The two conditions have to stay in step.
            if (agent) agent->isStopped = true;
            break;
        }
        case Kind::LockChains:
            if (anim && movement) {
                anim->SetFloat(movement->ids.lockChainsAnimation, static_cast<float>(random.RangeInclusive(0, 1)));
                anim->SetBool(movement->ids.lockChains, true);
            }
            attach();
            break;
        case Kind::Poison:
            attach();
            if (movement) {
                // Both speeds are remembered so that EndPoisonSlowing can tell whether the pace is
                // still the slowed one. A speed of 3 is stored as from 3 to 1. The second value is
                // read back after SetSpeed, so the later exact comparison is against the very
                // number that was set.
                poisonSlowedFrom_ = movement->speed;
                movement->SetSpeed(movement->speed / 3.0f);
                poisonSlowedTo_ = movement->speed;
                poisonSlowing_ = true;
            }
            break;
        case Kind::Electric:
            attach();
            if (anim && movement) anim->SetBool(movement->ids.electric, true);
            break;
        case Kind::Rave:
        case Kind::Bleeding:
            attach();
            break;
        default:  // Explosion
            break;
    }
}

// ---- The tick ----

void Zombie::TickEffects() {
    // Effects advance only when the interval has passed, but the fight steering at the end runs on
    // every call. The order within a tick is damage, then expiry, then sharing.
    const float t = now();
    if (!activeEffects.empty() && t > nextEffectTick) {
        // The next tick is counted from now, so a long frame costs one tick and the missed ones
        // are not made up.
        nextEffectTick = t + effectTickInterval;
        // Damage can kill, and a death can set off blasts that hand effects to
        // this very zombie: walk by index up to the entries there were.
        const size_t count = activeEffects.size();
        for (size_t i = 0; i < count && i < activeEffects.size(); ++i) {
            ArtilleryProjectileEffect& entry = activeEffects[i];
            // The time is charged before the checks below, so entries run down on a dead zombie
            // too and are still cleared. With a duration of 3, a delay of 1 and an interval of
            // 0.5, a renewed entry goes 2.5, 2, and so on, and is removed on the eighth tick at
            // -1.
            entry.effectDurationTimeSpent -= effectTickInterval;
            if (entry.effectDurationTimeSpent >= entry.effectDuration || IsDead()) continue;
            // Read before TakeHit, since a blast set off by that hit may add entries and move the
            // list's storage; the entry reference must not be used after the hit.
            const float damage = static_cast<float>(entry.damage);
            switch (entry.projectileEffect) {
                case Kind::Burn:
                case Kind::Freeze:
                case Kind::LockChains:
                    // The share of the damage dealt per tick depends on the kind: an entry with
                    // damage 30 takes 15 as burn, freeze or chains, 30 as poison or bleeding and
                    // 20 as electric.
                    TakeHit(damage * 0.5f);
                    break;
                case Kind::Poison:
                case Kind::Bleeding:
                    TakeHit(damage);
                    break;
                case Kind::Electric:
                    TakeHit(damage / 1.5f);
                    break;
                case Kind::Rave:
                    UpdateRave(&entry, false);  // touches neither the list nor health
                    break;
                default:
                    break;
            }
        }
        // An entry is due once its time has run out past its delay; entries a
        // death added above start fresh and stay.
        for (size_t i = 0; i < activeEffects.size();) {
            const ArtilleryProjectileEffect& e = activeEffects[i];
            if (e.effectDurationTimeSpent > -e.delayFromTakeSameEffect) {
                ++i;
                continue;
            }
            // Copied because erase invalidates the reference. The index stays where it is, as the
            // next entry slides into this place.
            const ArtilleryProjectileEffect gone = e;
            activeEffects.erase(activeEffects.begin() + static_cast<std::ptrdiff_t>(i));
            EndEffect(gone);
        }
        // Sharing comes after expiry, so an effect that has just ended is not handed on.
        if (!IsDead()) ShareActiveEffects();
    }
    if (attacker) FightBack();
    if (opponent) UpdateRave(nullptr, false);
}

// Undoes what AddEffect set up for the kind. The entry must already be out of activeEffects,
// because ResumeIfFree searches the list and would otherwise find the ending stun or freeze itself
// and keep the agent held.
void Zombie::EndEffect(const ArtilleryProjectileEffect& gone) {
    engine::Animator* anim = animator.Get();
    ZombieMovement* movement = zombieMovement.Get();
    switch (gone.projectileEffect) {
        case Kind::Stune:
            if (anim && movement) anim->SetBool(movement->ids.stun, false);
            ResumeIfFree();
            break;
        case Kind::Freeze:
            ResumeIfFree();
            if (anim) anim->SetEnabled(true);
            break;
        case Kind::LockChains:
            if (anim && movement) anim->SetBool(movement->ids.lockChains, false);
            break;
        case Kind::Poison:
            EndPoisonSlowing();
            break;
        case Kind::Rave:
            ClearOpponent();
            break;
        case Kind::Electric:
            if (anim && movement) anim->SetBool(movement->ids.electric, false);
            break;
        default:
            break;
    }
    DestroyWorn(gone.projectileEffect);
}

void Zombie::ResumeIfFree() {
    if (IsDead()) return;
    // Stun and freeze both hold the agent; it walks again once neither does.
    if (Holds(activeEffects, Kind::Stune) || Holds(activeEffects, Kind::Freeze)) return;
    ZombieMovement* movement = zombieMovement.Get();
    if (engine::NavMeshAgent* agent = movement ? movement->agent.Get() : nullptr) agent->isStopped = false;
}

void Zombie::EndPoisonSlowing() {
    // Makes a second call harmless, and a poison that never slowed the zombie, for lack of a
    // particle or a movement component, leaves the speed alone.
    if (!poisonSlowing_) return;
    poisonSlowing_ = false;
    ZombieMovement* movement = zombieMovement.Get();
    // Only the slowing itself is undone: a zombie woken, crawling or given a
    // new pace meanwhile keeps the level it has now.
    if (movement && movement->speed == poisonSlowedTo_) movement->SetSpeed(poisonSlowedFrom_);
}

void Zombie::DestroyWorn(ProjectileEffectKind kind) {
    const std::string name = EffectNames::GetEnemyParticleName(kind);
    // A kind without a particle name has nothing worn, and searching for an empty name could hit
    // unrelated unnamed children.
    if (name.empty()) return;
    std::vector<engine::GameObject*> worn;
    // The matches are gathered first and destroyed afterwards, so the hierarchy is not changed
    // while it is being walked.
    CollectNamed(*gameObject(), name, worn);
    for (engine::GameObject* o : worn) world().Destroy(o);
}

void Zombie::ShareActiveEffects() {
    auto& physics = engine::PhysicsWorld::Of(world());
    const engine::Vec3 centre = transform().position();
    // A neighbour that dies of what it catches may set off a blast that lands
    // on this zombie: entries are copied and walked by index.
    const size_t count = activeEffects.size();
    for (size_t i = 0; i < count && i < activeEffects.size(); ++i) {
        if (!activeEffects[i].isShareable) continue;
        // This copy keeps the entry valid through the whole inner loop, even if a blast makes
        // activeEffects grow or shrink.
        const ArtilleryProjectileEffect entry = activeEffects[i];
        // Colliders are kept as handles because one neighbour's death may destroy another before
        // its turn; a handle that comes back null is skipped.
        std::vector<engine::Handle<engine::Collider>> near;
        for (engine::Collider* c : physics.OverlapSphere(centre, entry.shareRadius, engine::Layers::kAll))
            near.emplace_back(c);
        for (const auto& held : near) {
            engine::Collider* c = held.Get();
            if (!c) continue;
            // A target reached through several of its colliders takes the effect once, since
            // ShareEffect ignores a kind already held.
            if (IDamageable* target = DamageableOn(*c->gameObject())) target->ShareEffect(entry);
        }
    }
}

// ---- The rave fight ----

void Zombie::UpdateRave(ArtilleryProjectileEffect* effect, bool anyTarget) {
    // Steers toward a living opponent, or looks for a new one. A rave tick passes its entry and
    // may search; the call at the end of TickEffects passes null and only steers. The first pass
    // takes zombies that are in no fight and not raving, the second takes anyone alive.
    ZombieMovement* movement = zombieMovement.Get();
    engine::NavMeshAgent* agent = movement ? movement->agent.Get() : nullptr;
    engine::Animator* anim = animator.Get();
    for (int search = 0; search < 2; ++search) {
        if (IsDead()) return;
        Zombie* opp = opponent.Get();
        if (opp && !opp->IsDead()) {
            if (agent && agent->enabled()) agent->SetDestination(opp->transform().position());
            const float stopping = agent ? agent->stoppingDistance : 0.0f;
            const bool close =
                engine::Distance(transform().position(), opp->transform().position()) <= stopping + fightReach - 0.1f;
            if (anim && movement) anim->SetBool(movement->ids.attack, close);
            // The agent is switched off while striking. Once the opponent moves away this switches
            // it on again, and the next call gives it a destination, as destinations are set only
            // on an enabled agent.
            if (agent) agent->SetEnabled(!close);
            return;
        }
        // Without an entry there is no rave to feed, so no new opponent is sought.
        if (!effect) return;
        if (opp) ClearOpponent();  // its fight is over; look for another
        // Its own position as the goal keeps the zombie from walking on toward the previous
        // destination.
        if (agent && agent->enabled()) agent->SetDestination(transform().position());

        std::vector<Zombie*> candidates;
        for (Zombie* z : world().FindObjectsOfType<Zombie>())
            if (!z->IsDead()) candidates.push_back(z);
        const engine::Vec3 here = transform().position();
        Zombie* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Zombie* z : candidates) {
            if (z == this) continue;
            const bool free = !z->opponent && !z->attacker && !z->IsRaving();
            if (!free && !anyTarget) continue;
            const float d = engine::Distance(here, z->transform().position());
            if (d < bestDistance) {
                best = z;
                bestDistance = d;
            }
        }
        if (best) {
            // Both sides of the pair are set together. ZombieMovement::Update leaves off chasing
            // the player as long as either handle is set, so a half-made pair would leave one of
            // them steered wrongly.
            opponent.Reset(best);
            best->attacker.Reset(this);
            return;
        }
        anyTarget = true;
        // The list includes this zombie, so a single candidate means it is alone and a second pass
        // could find nothing.
        if (candidates.size() <= 1) break;
    }
    // Nobody left to fight: the tick that asked removes the rave at once.
    if (effect) effect->effectDurationTimeSpent = ArtilleryProjectileEffect::kNotStarted;
}

bool Zombie::IsRaving() const { return Holds(activeEffects, Kind::Rave); }

// The mirror of UpdateRave for the zombie that was picked: it walks to its attacker and strikes
// back, but never looks for an opponent of its own.
void Zombie::FightBack() {
    if (IsDead()) return;
    Zombie* a = attacker.Get();
    if (!a || a->IsDead()) {
        // Letting go of a dead or vanished attacker hands the steering back to ZombieMovement.
        attacker.Reset();
        return;
    }
    if (opponent) {
        // Busy with its own fight: the one who picked it lets go.
        a->opponent.Reset();
        attacker.Reset();
        return;
    }
    ZombieMovement* movement = zombieMovement.Get();
    engine::NavMeshAgent* agent = movement ? movement->agent.Get() : nullptr;
    if (agent && agent->enabled()) agent->SetDestination(a->transform().position());
    const float stopping = agent ? agent->stoppingDistance : 0.0f;
    const bool close = engine::Distance(transform().position(), a->transform().position()) <= stopping + fightReach;
    if (engine::Animator* anim = animator.Get(); anim && movement) anim->SetBool(movement->ids.attack, close);
    if (agent) agent->SetEnabled(!close);
}

// Ends only the fight this zombie picked; an attacker it has itself stays set. The opponent's
// handle is cleared first, while it can still be reached through this one.
void Zombie::ClearOpponent() {
    if (Zombie* opp = opponent.Get()) opp->attacker.Reset();
    opponent.Reset();
}

// ---- Hooks of the ability component ----

engine::GameObject* Zombie::ShowAtZombie(const engine::Template& effect, bool asChild) {
    if (!effect) return nullptr;
    ZombieMovement* movement = zombieMovement.Get();
    const bool crawling = movement && movement->IsCrawling();
    // The effect appears at ground level on a crawler and 1 above the origin on an upright zombie.
    const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, crawling ? 0.0f : 1.0f, 0.0f);
    // The effect's forward axis points along the zombie's up and its up axis points out of the
    // zombie's back.
    const engine::Quat facing = engine::LookRotation(transform().up(), -transform().forward());
    return world().Instantiate(effect, at, facing, asChild ? &transform() : nullptr);
}

void Zombie::Heal(int32_t amount, const engine::Template& effect) {
    // At full health nothing happens at all, not even the effect.
    if (health >= maxHealth) return;
    if (engine::GameObject* shown = ShowAtZombie(effect, false)) world().Destroy(shown, 3.0f);
    // The sum is formed in 64 bits and then capped at maxHealth: 90 plus 30 with a maximum of 100
    // gives 100.
    health = std::min(Saturated(static_cast<int64_t>(health) + amount), maxHealth);
    if (engine::Slider* bar = healthBar.Get()) {
        bar->SetValueWithoutNotify(static_cast<float>(health));
        bar->gameObject()->SetActive(true);
    }
    // The bar is shown right away, and half a second later the same update that follows a hit
    // settles its state.
    Delay([this] { UpdateHealthBarAfterHit(); }, 0.5f);
}

void Zombie::AddShield(int32_t amount, const engine::Template& effect) {
    // A new shield replaces the old one and does not add to it: 50 left and a new 30 makes 30. The
    // old visual goes first, since the handle can hold only one.
    if (engine::GameObject* old = shieldEffect.Get()) world().Destroy(old);
    shieldEffect.Reset(ShowAtZombie(effect, true));
    shield = static_cast<float>(amount);
}

void Zombie::BoostSpeed(const engine::Template& effect, float multiplier, float duration) {
    engine::Animator* anim = animator.Get();
    ZombieMovement* movement = zombieMovement.Get();
    // A boost during a running one is refused, neither stronger nor longer, so the single delayed
    // EndSpeedBoost cannot cut a later boost short.
    if (!anim || !movement || movement->HasSpeedBoost()) return;
    anim->SetFloat(movement->ids.speedBuffer, multiplier);
    if (engine::GameObject* shown = ShowAtZombie(effect, true)) world().Destroy(shown, duration);
    Delay([this] { EndSpeedBoost(); }, duration);
}

void Zombie::EndSpeedBoost() {
    engine::Animator* anim = animator.Get();
    ZombieMovement* movement = zombieMovement.Get();
    if (anim && movement) anim->SetFloat(movement->ids.speedBuffer, kSpeedBoostNone);
}

void Zombie::Extinguish(const engine::Template& effect, float protection) {
    const int burn = FirstOf(activeEffects, Kind::Burn);
    if (burn < 0) return;
    if (engine::GameObject* shown = ShowAtZombie(effect, false)) world().Destroy(shown, 2.0f);
    burnImmuneUntil = now() + protection;
    // Removes the entry directly, without EndEffect, so the worn flames have to be destroyed here.
    activeEffects.erase(activeEffects.begin() + burn);
    DestroyWorn(Kind::Burn);
}

void Zombie::CurePoison(const engine::Template& effect, float protection) {
    const int poison = FirstOf(activeEffects, Kind::Poison);
    if (poison < 0) return;
    if (engine::GameObject* shown = ShowAtZombie(effect, false)) world().Destroy(shown, 2.0f);
    poisonImmuneUntil = now() + protection;
    activeEffects.erase(activeEffects.begin() + poison);
    DestroyWorn(Kind::Poison);
    // Needed because the entry was erased without EndEffect, which would otherwise have restored
    // the pace.
    EndPoisonSlowing();
}

void Zombie::CleanseEffects(const engine::Template& effect, float protection) {
    // One cleansable effect is enough to start, but the loop then empties the whole list, bleeding
    // included. The cleanse effect is shown once for each entry removed.
    if (!HasCleansableEffect()) return;
    engine::Animator* anim = animator.Get();
    ZombieMovement* movement = zombieMovement.Get();
    engine::NavMeshAgent* agent = movement ? movement->agent.Get() : nullptr;
    while (!activeEffects.empty()) {
        if (engine::GameObject* shown = ShowAtZombie(effect, false)) world().Destroy(shown, 2.0f);
        cleanseImmuneUntil = now() + protection;
        // Copied before the erase, because the kind is still needed for the particle and the
        // poison check.
        const ArtilleryProjectileEffect gone = activeEffects.front();
        activeEffects.erase(activeEffects.begin());
        DestroyWorn(gone.projectileEffect);
        if (agent && !IsDead()) agent->isStopped = false;
        if (anim) {
            // Freeze works by disabling the animator, so it is enabled again along with clearing
            // the flags of the other effects.
            anim->SetEnabled(true);
            if (movement) {
                anim->SetBool(movement->ids.electric, false);
                anim->SetBool(movement->ids.stun, false);
                anim->SetBool(movement->ids.lockChains, false);
            }
        }
        if (gone.projectileEffect == Kind::Poison) EndPoisonSlowing();
        ClearOpponent();
    }
}

// ---- The Faker's disguise ----

void Zombie::Disguise(float duration) {
    if (disguised) return;
    disguised = true;
    SetUp(true);
    // A disguise handed out during a brief reveal replaces the one running.
    endDisguise_.Cancel();
    resumeDisguise_.Cancel();
    // This timer keeps running through a brief reveal; ResumeDisguise takes it as the sign that
    // the disguise still has time left.
    endDisguise_ = Delay([this] { EndDisguise(); }, duration);
}

void Zombie::EndDisguise() {
    // With a disguise of 10 revealed at 8, the return is due at 11 but the end comes at 10, and
    // cancelling here keeps the zombie revealed.
    resumeDisguise_.Cancel();  // a reveal running now must not bring it back
    if (!disguised) return;
    disguised = false;
    SetUp(true);
}

void Zombie::RevealBriefly() {
    // A second reveal during the first does nothing, so the three seconds are not prolonged.
    if (!disguised) return;
    disguised = false;
    SetUp(true);
    resumeDisguise_ = Delay([this] { ResumeDisguise(); }, 3.0f);
}

void Zombie::ResumeDisguise() {
    if (disguised || !endDisguise_.IsRunning()) return;
    disguised = true;
    SetUp(true);
}

}  // namespace Character_Controller
