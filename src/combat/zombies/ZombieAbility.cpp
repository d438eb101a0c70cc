/*
 * Runs the special ability of a zombie's kind, on a cooldown. Update waits until the cooldown has
 * passed and the movement component allows acting, then switches on the specialist kind, looks for
 * targets, plays the cast and calls hooks on the zombies or player found. The searches are physics
 * overlaps around this zombie, except for the Faker's, which covers the whole world.
 * nextAbilityTime is the shared state: a case that returns before setting it costs nothing and is
 * tried again on the next Update.
 */
#include "combat/zombies/ZombieAbility.h"

#include <algorithm>

#include "combat/player/Character.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/Zombie.h"
#include "combat/zombies/ZombieMovement.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/AudioClip.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

namespace {

constexpr float kAbilityEffectSeconds = 3.0f;
constexpr int32_t kShortestDodgeCooldown = 2;

// A zombie without a definition reports None, which passes here but fails Disguisable: the Buff
// can speed it up, while the Faker leaves it alone.
bool BoostedByBuff(SpecialistKind k) { return k != SpecialistKind::Runner && k != SpecialistKind::Detonator; }

bool Disguisable(SpecialistKind k) {
    return k != SpecialistKind::None && k != SpecialistKind::Runner && k != SpecialistKind::Detonator;
}

}  // namespace

// The base and the level bonus are truncated separately, so fractions never add up: 1.5 at level
// 100 gives 1 + trunc(0.75) = 1, not trunc(2.25) = 2. A value of 50 at level 10 gives 50 +
// trunc(2.5) = 52.
int32_t ZombieAbility::Scaled200(float x, int32_t gameLevel) {
    return engine::TruncToInt(x) + engine::TruncToInt(x / 200.0f * static_cast<float>(gameLevel));
}

// Grows twice as fast per level as Scaled200: 50 at level 10 gives 50 + 5 = 55.
int32_t ZombieAbility::Scaled100(float x, int32_t gameLevel) {
    return engine::TruncToInt(x) + engine::TruncToInt(x / 100.0f * static_cast<float>(gameLevel));
}

// Here the level shortens the result: 25 at level 40 gives 25 - trunc(2.5) = 23. At level 400 the
// subtraction reaches 0 and the floor of 2 applies, which also lifts any shorter authored
// cooldown.
int32_t ZombieAbility::DodgeCooldown(float c, int32_t gameLevel) {
    return std::max(engine::TruncToInt(c) - engine::TruncToInt(c / 400.0f * static_cast<float>(gameLevel)),
                    kShortestDodgeCooldown);
}

void ZombieAbility::Awake() {
    zombie.Reset(GetComponent<Zombie>());
    audioSource.Reset(GetComponent<engine::AudioSource>());
}

const Quellmarch::PlayerData* ZombieAbility::GetPlayerData() const {
    const Zombie* z = zombie.Get();
    return z ? z->GetPlayerData() : nullptr;
}

// Without player data the level is 0, so the scaling helpers return just the truncated base value.
int32_t ZombieAbility::gameLevel() const {
    const Quellmarch::PlayerData* data = GetPlayerData();
    return data ? data->gameLevel : 0;
}

float ZombieAbility::clock() const { return static_cast<float>(world().time.time); }

// A blank name or an unset lookup gives an empty template; PerformAbility then shows no effect,
// and the hooks receive that empty template as their impact.
engine::Template ZombieAbility::Find(const std::string& name) const {
    if (name.empty() || !findTemplate) return {};
    return findTemplate(name);
}

void ZombieAbility::PerformAbility(bool animate) {
    Zombie* z = zombie.Get();
    const ZombieScriptable* kind = z ? z->zombieScriptable.get() : nullptr;
    if (animate && z)
        if (ZombieMovement* movement = z->zombieMovement.Get()) movement->PlayAbility();
    // A voice of its own, so a burning zombie's fire goes on under it.
    if (kind && !kind->abilitySounds.empty())
        if (engine::AudioSource* source = audioSource.Get()) {
            const std::string& id = *world().cosmeticRandom().Pick(kind->abilitySounds);  // not empty: checked above
            if (engine::AudioClipRef clip = world().GetOrCreateSystem<engine::MediaSystem>().clips().Find(id))
                source->PlayOneShot(clip);
        }
    // Starts the cooldown for every case that casts through here; the Shooter and Dodge cases
    // bypass this method and must set it themselves.
    nextAbilityTime = clock() + (kind ? kind->abilityCooldown : 0.0f);
    if (!kind) return;
    if (engine::Template effect = Find(kind->abilityEffect)) {
        const engine::Vec3 at = transform().position() + engine::vec3::up;
        // Turns the effect's forward axis along the zombie's up, with its top towards the zombie's
        // back.
        const engine::Quat facing = engine::LookRotation(transform().up(), -transform().forward());
        world().Destroy(world().Instantiate(effect, at, facing), kAbilityEffectSeconds);
    }
}

// The zombie component is looked up on the root object, so it must sit there to be found. The
// caster is not filtered out: a hurt healer can heal itself, and a case that must skip the caster
// does so itself. The pointers are raw, so hold them weakly before calling hooks.
std::vector<Zombie*> ZombieAbility::ZombiesInRange(float range, const std::function<bool(Zombie&)>& keep) const {
    std::vector<Zombie*> found;
    auto& physics = engine::PhysicsWorld::Of(world());
    // A zombie in a crowd shows many colliders (body parts); each zombie is
    // looked at once, at its nearest one.
    std::vector<engine::GameObject*> seen;
    for (engine::Collider* c :
         physics.OverlapSphere(transform().position(), range, CombatLayers::Bit(CombatLayers::Enemy))) {
        engine::GameObject* root = c->gameObject()->root();
        if (std::find(seen.begin(), seen.end(), root) != seen.end()) continue;
        seen.push_back(root);
        Zombie* z = root->GetComponent<Zombie>();
        if (z && keep(*z)) found.push_back(z);
    }
    return found;
}

bool ZombieAbility::PlayerInRange(float range) const {
    auto& physics = engine::PhysicsWorld::Of(world());
    return !physics.OverlapSphere(transform().position(), range, CombatLayers::Bit(CombatLayers::Player)).empty();
}

// The capsule has radius 1 and rounded ends, so a range of 10 covers from 1 behind the zombie to
// 11 ahead. Obstacles in between are not considered.
bool ZombieAbility::PlayerAhead(float range) const {
    auto& physics = engine::PhysicsWorld::Of(world());
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = from + transform().forward() * range;
    return !physics.OverlapCapsule(from, to, 1.0f, CombatLayers::Bit(CombatLayers::Player)).empty();
}

// Call this only once a target is known, because it spends the cooldown.
void ZombieAbility::Use(Zombie& own) {
    own.RevealBriefly();
    PerformAbility(true);
}

// An area may have several colliders, so each object is listed once, and destruction waits until
// the overlap results have been read.
void ZombieAbility::SweepEffectAreas(float range) {
    auto& physics = engine::PhysicsWorld::Of(world());
    std::vector<engine::GameObject*> areas;
    for (engine::Collider* c :
         physics.OverlapSphere(transform().position(), range, CombatLayers::Bit(CombatLayers::EffectedArea))) {
        engine::GameObject* o = c->gameObject();
        if (std::find(areas.begin(), areas.end(), o) == areas.end()) areas.push_back(o);
    }
    for (engine::GameObject* o : areas) world().Destroy(o);
}

void ZombieAbility::Update() {
    Zombie* own = zombie.Get();
    if (!own) return;
    if (nextAbilityTime > clock()) return;
    ZombieMovement* movement = own->zombieMovement.Get();
    if (!movement || !movement->CanAct()) return;
    const ZombieScriptable* kind = own->zombieScriptable.get();
    if (!kind) return;

    const int32_t level = gameLevel();
    const engine::Template impact = Find(kind->abilityImpact);
    const float range = kind->abilityRange;
    auto alive = [](Zombie& z) { return !z.IsDead(); };
    // Hooks may kill, so targets are held weakly once found.
    auto held = [](const std::vector<Zombie*>& zs) {
        std::vector<engine::Handle<Zombie>> out(zs.begin(), zs.end());
        return out;
    };

    switch (kind->specialist) {
        case SpecialistKind::Heal: {
            auto targets = held(ZombiesInRange(range, [&](Zombie& z) { return alive(z) && z.health < z.maxHealth; }));
            if (targets.empty()) return;
            Use(*own);
            for (auto& t : targets)
                if (Zombie* z = t.Get()) z->Heal(Scaled200(kind->abilityValue, level), impact);
            return;
        }
        case SpecialistKind::Shield: {
            // The caster itself must be below 80% health and unshielded: with maxHealth 100 it
            // casts at 79 but not at 80.
            if (!(static_cast<float>(own->maxHealth) * 0.8f > static_cast<float>(own->health) && own->shield <= 0.0f))
                return;
            auto targets = held(ZombiesInRange(range, [&](Zombie& z) { return alive(z) && z.shield <= 0.0f; }));
            if (targets.empty()) return;
            Use(*own);
            for (auto& t : targets)
                if (Zombie* z = t.Get()) z->AddShield(Scaled100(kind->abilityValue, level), impact);
            return;
        }
        case SpecialistKind::Buff: {
            if (!movement->IsMoving()) return;
            auto targets = held(ZombiesInRange(range, alive));
            if (targets.empty()) return;
            Use(*own);
            for (auto& t : targets) {
                Zombie* z = t.Get();
                // Death is checked again because a hook earlier in this loop may have killed a
                // zombie found alive.
                if (!z || z == own || z->IsDead() || !BoostedByBuff(z->specialist())) continue;
                // The multiplier is passed unscaled; only the duration grows with level, in whole
                // steps: a period of 5 at level 100 lasts 5 + trunc(2.5) = 7.
                z->BoostSpeed(impact, kind->abilityValue, static_cast<float>(Scaled200(kind->abilityPeriod, level)));
            }
            return;
        }
        case SpecialistKind::Rebuff: {
            if (!movement->IsMoving() || !PlayerInRange(range)) return;
            Use(*own);
            if (Character* player = own->character.Get())
                player->ShowShockEffect(static_cast<float>(Scaled200(kind->abilityPeriod, level)));
            return;
        }
        case SpecialistKind::PoisonResistant: {
            auto targets = held(ZombiesInRange(range, [&](Zombie& z) { return alive(z) && z.IsPoisoned(); }));
            if (targets.empty()) return;
            Use(*own);
            for (auto& t : targets)
                if (Zombie* z = t.Get()) z->CurePoison(impact, kind->abilityPeriod);
            return;
        }
        case SpecialistKind::FireResistant: {
            auto targets = held(ZombiesInRange(range, [&](Zombie& z) { return alive(z) && z.IsBurning(); }));
            if (!targets.empty()) {
                Use(*own);
                for (auto& t : targets)
                    if (Zombie* z = t.Get()) z->Extinguish(impact, kind->abilityPeriod);
            }
            // With no burning target the cooldown is not spent, so the sweep repeats on each
            // Update that passes the checks above; after a cast it pauses until the cooldown ends.
            SweepEffectAreas(range);  // lingering areas vanish near it, burning neighbours or not
            return;
        }
        case SpecialistKind::Shooter: {
            if (!movement->IsMoving() || movement->IsAttacking() || !PlayerAhead(range)) return;
            own->RevealBriefly();
            // Set by hand since PerformAbility is skipped; otherwise the shot could be started
            // again as soon as the movement stops reporting an attack.
            nextAbilityTime = clock() + kind->abilityCooldown;
            movement->PlayShoot();  // the clip's event fires the shot
            return;
        }
        case SpecialistKind::RebuffCounter: {
            auto targets =
                held(ZombiesInRange(range, [&](Zombie& z) { return alive(z) && z.HasCleansableEffect(); }));
            if (targets.empty()) return;
            Use(*own);
            for (auto& t : targets)
                if (Zombie* z = t.Get()) z->CleanseEffects(impact, kind->abilityPeriod);
            return;
        }
        case SpecialistKind::Dodge: {
            // Dodging depends on the aim highlight alone, with no range check or target search.
            if (!own->IsHighlighted()) return;
            own->RevealBriefly();
            nextAbilityTime = clock() + static_cast<float>(DodgeCooldown(kind->abilityCooldown, level));
            movement->PlayEvasion();
            return;
        }
        case SpecialistKind::Faker: {
            if (!movement->IsMoving()) return;
            // Called directly rather than through Use, so the Faker does not reveal itself. The
            // cooldown is spent even if no zombie can be disguised.
            PerformAbility(true);
            std::vector<engine::Handle<Zombie>> others;
            for (Zombie* z : world().FindObjectsOfType<Zombie>())
                if (z != own && !z->IsDead() && Disguisable(z->specialist())) others.emplace_back(z);
            for (auto& t : others)
                if (Zombie* z = t.Get()) z->Disguise(kind->abilityPeriod);
            return;
        }
        default:  // None, Runner, Bamboozle, Robber, Detonator: nothing each frame
            return;
    }
}

}  // namespace Character_Controller
