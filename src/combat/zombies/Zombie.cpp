/*
 * Runs one zombie's life from set-up through hits and attacks to its death and rewards. Awake
 * links the components and lets animation clips call the attack methods; Start stores the spawn
 * point and scales health and blast to the game level. Damage goes through the long TakeHit, which
 * passes the shield, then lowers health and ends in a fake death, lost limbs or Die. Movement
 * state comes from ZombieMovement, and the day controller and ability component are optional. The
 * opponent and attacker links between two fighting zombies are cleared from both ends when one
 * dies or is destroyed.
 */
#include "combat/zombies/Zombie.h"

#include <algorithm>
#include <cmath>

#include "combat/player/Character.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/BodyPart.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/ProjectileScript.h"
#include "combat/zombies/IZombieAbility.h"
#include "combat/zombies/IZombieDay.h"
#include "combat/zombies/ZombieMovement.h"
#include "data/DataController.h"
#include "data/GameUtils.h"
#include "data/PlayerData.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/HitReaction.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/DamageNumberSpawner.h"
#include "engine/ui/IndicatorRenderer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TargetIndicator.h"

namespace Character_Controller {

namespace {

constexpr float kNumberHeight = 1.5f;
constexpr float kBarDelay = 0.5f;
constexpr float kBodyLifetime = 10.0f;
// In seconds, as are the other delays. The skins return kSkinsBackDelay after the reappearance, so
// a fake death hides them for 2.5 s in all.
constexpr float kReappearDelay = 2.0f;
constexpr float kSkinsBackDelay = 0.5f;
constexpr float kFeedSearchRadius = 3.0f;
constexpr float kShotForce = 5000.0f;
constexpr const char* kDeadBodyTag = "DeathBody";

// Switching off this child hides the body while the zombie object itself stays active.
engine::GameObject* SkinsOf(const engine::GameObject& zombie) {
    engine::Transform* t = zombie.transform().Find("Skins");
    return t ? t->gameObject() : nullptr;
}

void ShowBar(engine::Slider* bar, bool shown) {
    if (bar) bar->gameObject()->SetActive(shown);
}

}  // namespace

// ---- Level scaling ----

int32_t Zombie::MaxHealthFor(float health, int32_t gameLevel) {
    // Both parts are truncated separately: health 100 at level 7 gives 100 + 23 = 123.
    return engine::TruncToInt(health) + engine::TruncToInt(health / 30.0f * static_cast<float>(gameLevel));
}
int32_t Zombie::CoinsFor(int32_t givenCoins, int32_t gameLevel) {
    // An eighth of the base is added per level, truncated at the end: 10 coins at level 3 give 10
    // + 3 = 13.
    return givenCoins + engine::TruncToInt(static_cast<float>(givenCoins) * 0.125f * static_cast<float>(gameLevel));
}
int32_t Zombie::ExperienceFor(int32_t givenXP, int32_t gameLevel) {
    // A fiftieth of the base is added per level: 20 XP at level 4 gives 20 + 1 = 21.
    return givenXP + engine::TruncToInt(static_cast<float>(givenXP) / 50.0f * static_cast<float>(gameLevel));
}
int32_t Zombie::AttackDamageFor(float damage, int32_t gameLevel) {
    const int32_t d = engine::TruncToInt(damage);
    // d / 50 is an integer division, so damage below 50 does not grow with level, while 120 at
    // level 3 gives 120 + 3 * 2 = 126.
    return d + gameLevel * (d / 50);
}
int32_t Zombie::ShotDamageFor(float abilityValue, int32_t gameLevel) {
    // One percent is added per level, truncated: a value of 30 at level 5 gives 30 + 1 = 31.
    return engine::TruncToInt(abilityValue) +
           engine::TruncToInt(abilityValue / 100.0f * static_cast<float>(gameLevel));
}
int32_t Zombie::BombDamageBonus(int32_t gameLevel) {
    // Half a point per level, rounded down: level 5 adds 2.
    return engine::TruncToInt(static_cast<float>(gameLevel) * 0.5f);
}
float Zombie::BombRadiusBonus(int32_t gameLevel) {
    // The radius grows in whole units only: level 50 adds 0 and level 250 adds 2.
    return static_cast<float>(engine::TruncToInt(static_cast<float>(gameLevel) * 0.01f));
}
int32_t Zombie::FakeDeathsFor(float abilityValue, int32_t selectedLevel) {
    // The number of fake deaths allowed in total, not those still left. A value of 4 at selected
    // level 60 gives 2, so TakeHit grants one at counts 0 and 1 and none at 2.
    return engine::TruncToInt(abilityValue * static_cast<float>(selectedLevel) / 120.0f);
}

// ---- Collaborators ----

const Quellmarch::PlayerData* Zombie::GetPlayerData() const {
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    return dc ? &dc->playerData : nullptr;
}
int32_t Zombie::gameLevel() const {
    const Quellmarch::PlayerData* data = GetPlayerData();
    // Without a data controller the level is 0, which makes the level bonuses zero and leaves the
    // base values.
    return data ? data->gameLevel : 0;
}
int32_t Zombie::selectedLevel() const {
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    return dc ? dc->selectedLevel : 0;
}
float Zombie::now() const { return static_cast<float>(world().time.time); }

// The handle holds a plain Behaviour, so the interface is recovered by a cast at each call.
// Callers must expect null when the scene has no day controller.
IZombieDay* Zombie::day() const { return dynamic_cast<IZombieDay*>(levelController.Get()); }
IZombieAbility* Zombie::abilityHooks() const { return dynamic_cast<IZombieAbility*>(ability.Get()); }
SpecialistKind Zombie::specialist() const {
    return zombieScriptable ? zombieScriptable->specialist : SpecialistKind::None;
}

// A zombie without a movement component counts as dead, which makes TakeHit and the attacks do
// nothing for it. IsHidden answers false in that case.
bool Zombie::IsDead() const {
    const ZombieMovement* m = zombieMovement.Get();
    return !m || m->IsDead();
}
bool Zombie::IsHidden() const {
    const ZombieMovement* m = zombieMovement.Get();
    return m && m->IsHidden();
}
// Sending the agent to where it already stands ends the walk while keeping the agent enabled.
void Zombie::StopWalking() {
    if (engine::NavMeshAgent* a = zombieMovement ? zombieMovement->agent.Get() : nullptr)
        if (a->enabled()) a->SetDestination(transform().position());
}

// ---- Lifecycle ----

void Zombie::Awake() {
    zombieMovement.Reset(GetComponent<ZombieMovement>());
    fullBodyIK_.Reset(GetComponentInChildren<engine::FullBodyIK>(true));
    hitReaction.Reset(GetComponentInChildren<engine::HitReaction>(true));
    outline.Reset(GetComponent<engine::Outline>());
    audioSource.Reset(GetComponent<engine::AudioSource>());
    // The ability is found by its interface, not by a concrete type; if several components
    // implement it, the last one is kept.
    for (engine::Behaviour* b : GetComponents<engine::Behaviour>())
        if (dynamic_cast<IZombieAbility*>(b)) ability.Reset(b);
    if (ZombieMovement* m = zombieMovement.Get()) {
        // The link is set both ways here, and the movement's animator is preferred so that both
        // components drive the same one.
        m->zombie.Reset(this);
        animator = m->animator;
    }
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    // The attack, crawling-attack and shot clips call these by name.
    if (engine::Animator* an = animator.Get()) {
        an->AddEventReceiver(this, "Attack", [this](const engine::AnimationEvent&) { Attack(); });
        an->AddEventReceiver(this, "CrawlAttack", [this](const engine::AnimationEvent&) { CrawlAttack(); });
        an->AddEventReceiver(this, "ZombieShoot", [this](const engine::AnimationEvent&) { ZombieShoot(); });
    }

    levelController.Reset(dynamic_cast<engine::Behaviour*>(world().FindObjectOfType<IZombieDay>()));
    character.Reset(world().FindObjectOfType<Character>());
    // The indicator draws through the scene's indicator renderers.
    if (engine::TargetIndicator* ind = offScreenIndicator.Get())
        for (engine::IndicatorRenderer* r : world().FindObjectsOfType<engine::IndicatorRenderer>())
            ind->AddRenderer(r);
}

void Zombie::Start() {
    // Saved before anything moves the zombie, because Reappear returns to this spot.
    spawnPosition = transform().position();
    SetUp(false);
    if (specialist() == SpecialistKind::None) TryFeast();
}

void Zombie::OnDestroy() {
    // Nobody keeps fighting a zombie that is gone.
    if (Zombie* o = opponent.Get())
        if (o->attacker.Get() == this) o->attacker.Reset();
    if (Zombie* a = attacker.Get())
        if (a->opponent.Get() == this) a->opponent.Reset();
}

void Zombie::TryFeast() {
    ZombieMovement* m = zombieMovement.Get();
    if (!m) return;
    auto& physics = engine::PhysicsWorld::Of(world());
    for (engine::Collider* c : physics.OverlapSphere(transform().position(), kFeedSearchRadius, engine::Layers::kAll,
                                                     engine::QueryTriggerInteraction::Collide)) {
        engine::GameObject* body = c->gameObject();
        // StartFeast may refuse a body, and then the search goes on with the next collider. Only
        // an accepted body starts the looping sound.
        if (body->CompareTag(kDeadBodyTag) && m->StartFeast(*body)) {
            PlayRandom(zombieScriptable ? zombieScriptable->eatingSounds : std::vector<std::string>{}, true);
            return;
        }
    }
}

// With refresh true, the skin, props, blast and outline are redone, but speed, health and the bar
// keep their current state, so a wounded zombie is not healed.
void Zombie::SetUp(bool refresh) {
    const SpecialistKind kind = specialist();
    if (zombieScriptable) zombieScriptable->ApplyRandomSkin(*gameObject(), disguised);
    if (engine::GameObject* b = bomb.Get()) b->SetActive(kind == SpecialistKind::Detonator);
    if (engine::GameObject* g = gun.Get()) g->SetActive(kind == SpecialistKind::Shooter);

    // The blast is the bomb's own authored values plus this level's bonus,
    // worked out afresh at each set-up so refreshes never add up.
    if (engine::GameObject* b = bomb.Get())
        if (ArtilleryProjectile* p = b->GetComponent<ArtilleryProjectile>()) {
            // The authored values are read once, and the level bonus goes into a separate copy.
            // Damage 10 at level 6 stays 13 after a second set-up instead of becoming 16.
            if (!bombRead_) {
                bombAuthored_ = p->artilleryProjectileEffect;
                bombRead_ = true;
            }
            const int32_t level = gameLevel();
            bombEffect_ = bombAuthored_;
            bombEffect_.damage = bombAuthored_.damage + BombDamageBonus(level);
            bombEffect_.radius = bombAuthored_.radius + BombRadiusBonus(level);
        }

    if (!refresh) {
        // Speed 0 is what TakeHit takes for an idle zombie that has not been alerted yet.
        if (ZombieMovement* m = zombieMovement.Get()) m->SetSpeed(0.0f);
        maxHealth = zombieScriptable ? MaxHealthFor(zombieScriptable->health, gameLevel()) : maxHealth;
        health = maxHealth;
        if (engine::Slider* bar = healthBar.Get()) {
            bar->SetMaxValue(static_cast<float>(maxHealth));
            bar->SetValueWithoutNotify(static_cast<float>(health));
        }
        ShowBar(healthBar.Get(), false);
    }

    if (engine::Outline* o = outline.Get()) {
        const engine::Color own = zombieScriptable ? zombieScriptable->outlineColor : kNoOutlineColor;
        // A disguised zombie gets the same outline as one without a colour of its own, so the
        // outline does not give it away.
        if (own == kNoOutlineColor || disguised) {
            o->front = {false, kAimColor};
            o->back = {true, kPlainBackColor};
        } else {
            o->front = {true, own};
            o->back = {true, own};
        }
    }
}

// ---- Damage ----

void Zombie::TakeHit(float damage) { TakeHit(engine::TruncToInt(damage), nullptr, engine::vec3::zero, 0.0f, engine::vec3::zero); }

// The order matters: alert, shield, health, fake death, then limbs or dying. A hit without a
// collider, such as the short overload sends, still lowers health and can kill, but causes no hit
// reaction and cuts nothing.
void Zombie::TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                     const engine::Vec3& point) {
    damage = std::max(damage, 0);  // a negative hit never heals or recharges
    ZombieMovement* m = zombieMovement.Get();
    // Done before the shield is considered, so even a fully absorbed hit rouses the day.
    if (m && m->speed == 0.0f)
        if (IZombieDay* d = day()) d->AlertCurrentArea();
    if (IsDead() || IsHidden()) return;

    // While any shield remains, health is untouched. The hit that brings it to zero goes on with
    // its whole damage: shield 20 and a hit of 30 cost 30 health.
    shield = std::max(shield - static_cast<float>(damage), 0.0f);
    if (shield > 0.0f) return;
    if (engine::GameObject* s = shieldEffect.Get()) {
        world().Destroy(s);
        shieldEffect.Reset();
    }

    const engine::Vec3 numberAt = transform().position() + engine::vec3::up * kNumberHeight;
    if (damage >= 1)
        if (engine::DamageNumberSpawner* n = damageNumber.Get()) n->Spawn(numberAt, static_cast<float>(damage));

    ShowBar(healthBar.Get(), true);
    health = std::max(health - damage, 0);
    if (engine::Slider* bar = healthBar.Get()) bar->SetValueWithoutNotify(static_cast<float>(health));
    // The bar is shown at once for any hit that gets through, and half a second later the callback
    // decides whether it may stay.
    Delay([this] { UpdateHealthBarAfterHit(); }, kBarDelay);

    // Tested before Die so that a fake death pays nothing and drops nothing. FakeDeath has
    // refilled health by the time this returns.
    if (health == 0 && specialist() == SpecialistKind::Bamboozle && zombieScriptable)
        if (IZombieAbility* a = abilityHooks())
            if (FakeDeathsFor(zombieScriptable->abilityValue, selectedLevel()) > a->numerOfDeath()) {
                FakeDeath();
                return;
            }

    if (health > 0) {
        if (!hitCollider) return;
        if (engine::HitReaction* r = hitReaction.Get()) r->Hit(hitCollider, direction * force, point);
        if (zombieScriptable) PlayRandom(zombieScriptable->hitSounds, false);
        bool stop = false;
        // Health is already lowered here, so the limb thresholds are measured after this hit.
        CutBodyParts(*hitCollider, direction, force, point, stop);
        // A head shot inside the walk may have killed (and paid for) the zombie already.
        if (stop || IsDead() || IsHidden()) return;
        SetAttackVariant();
    }
    if (health == 0) Die(point);
}

void Zombie::CutBodyParts(engine::Collider& hitCollider, const engine::Vec3& direction, float force,
                          const engine::Vec3& point, bool& stop) {
    engine::GameObject* struck = hitCollider.gameObject();
    const bool ordinary = specialist() == SpecialistKind::None;
    ZombieMovement* m = zombieMovement.Get();
    // Every object from the struck one down, each with the parts below it
    // that belong to the struck limb.
    std::vector<engine::GameObject*> walked{struck};
    // The list grows while it is walked, so the loop uses an index and reads size() again each
    // pass. Children are appended behind their parents until the whole subtree is listed.
    for (size_t i = 0; i < walked.size(); ++i)
        for (engine::Transform* c : walked[i]->transform().children()) walked.push_back(c->gameObject());

    for (engine::GameObject* object : walked) {
        if (!engine::Handle<engine::GameObject>(object)) continue;
        for (BodyPart* part : object->GetComponentsInChildren<BodyPart>(true)) {
            // The subtrees overlap, so the same part turns up under several objects; the cut()
            // test stops it from being cut twice.
            if (part->parent.Get() != struck || part->cut()) continue;
            const BodyPartType type = part->bodyPartType;
            bool cut = false;
            if (type == BodyPartType::Head) {
                const float k = ordinary ? 0.5f : 0.2f;
                // The head comes off only at or below half health for an ordinary zombie and a
                // fifth for a specialist: with a maximum of 100, at 50 and at 20.
                if (static_cast<float>(health) > k * static_cast<float>(maxHealth)) continue;
                IZombieAbility* a = abilityHooks();
                const bool willFake = specialist() == SpecialistKind::Bamboozle && zombieScriptable && a &&
                                      zombieScriptable->abilityValue > static_cast<float>(a->numerOfDeath());
                // Takes all remaining health by calling TakeHit again. The shield is already 0
                // here, so health lands on exactly 0, and at 0 that call skips the limb step,
                // which keeps the nesting to one level.
                TakeHit(health, &hitCollider, direction, force, point);
                if (engine::DamageNumberSpawner* n = damageNumber.Get())
                    n->Spawn(transform().position() + engine::vec3::up * kNumberHeight, std::string("Head shoot"));
                stop = true;  // the inner hit did the dying
                if (willFake) return;
                part->Cut(direction, part->splitForce);
                return;
            }
            // Specialists can lose their head but no other part.
            if (!ordinary) continue;
            if (type == BodyPartType::LeftArm || type == BodyPartType::RightArm) {
                (type == BodyPartType::LeftArm ? leftArmLost : rightArmLost) = true;
                cut = true;
            } else if (static_cast<float>(health) <= 0.8f * static_cast<float>(maxHealth) && !(m && m->IsOnFire())) {
                // Reached for parts that are neither head nor arm, once health is at or below 80
                // percent and the zombie is not on fire. With a maximum of 100, a hit that leaves
                // 81 does not bring it down, one that leaves 80 does.
                if (m) m->StartCrawling();
                if (engine::DamageNumberSpawner* n = damageNumber.Get())
                    n->Spawn(transform().position() + engine::vec3::up * kNumberHeight, std::string("Crawling"));
                cut = true;
            }
            if (cut) {
                part->Cut(direction, part->splitForce);
                break;  // on with the next object
            }
        }
    }
}

// Must run after CutBodyParts, which sets the lost-arm flags read here. An upright zombie with
// both arms keeps the value the animator already has.
void Zombie::SetAttackVariant() {
    ZombieMovement* m = zombieMovement.Get();
    engine::Animator* an = animator.Get();
    if (!m || !an) return;
    const bool crawling = m->IsCrawling();
    if (leftArmLost && !crawling)
        an->SetFloat(m->ids.attackAnimation, rightArmLost ? 3.0f : 1.0f);
    else if (rightArmLost && !crawling)
        an->SetFloat(m->ids.attackAnimation, 0.0f);
    else if (crawling)
        an->SetFloat(m->ids.attackAnimation, (leftArmLost || rightArmLost) ? 1.0f : 2.0f);
}

void Zombie::UpdateHealthBarAfterHit() {
    const engine::Outline* o = outline.Get();
    // A zombie with its own outline colour and no disguise has its front outline on from SetUp, so
    // its bar stays after a hit. For a plain one the bar stays only while it is highlighted.
    ShowBar(healthBar.Get(), !IsDead() && o && o->front.enabled && !IsHidden());
}

void Zombie::FakeDeath() {
    // Used without a null test: TakeHit calls this only after finding the ability component.
    IZombieAbility* a = abilityHooks();
    // Raised first, because TakeHit compares this count with the allowance at the next deadly hit.
    a->SetNumerOfDeath(a->numerOfDeath() + 1);
    if (engine::AudioSource* s = audioSource.Get()) s->SetSpatialBlend(0.0f);
    a->PerformAbility(false);
    if (engine::GameObject* skins = SkinsOf(*gameObject())) skins->SetActive(false);
    ShowBar(healthBar.Get(), false);
    // Refilled at once rather than in Reappear, so health does not stay at 0 during the two
    // seconds in between.
    health = maxHealth;
    if (engine::Slider* bar = healthBar.Get()) bar->SetValueWithoutNotify(static_cast<float>(health));
    Delay([this] { Reappear(); }, kReappearDelay);
}

void Zombie::Reappear() {
    engine::Random& r = world().gameplayRandom();
    const float dx = r.Range(-1.0f, 1.0f);
    const float dz = r.Range(-1.0f, 1.0f);
    // Up to one unit from the spawn point in x and z, at the spawn height, wherever the zombie
    // fell.
    const engine::Vec3 to(spawnPosition.x + dx, spawnPosition.y, spawnPosition.z + dz);
    engine::NavMeshAgent* agent = zombieMovement ? zombieMovement->agent.Get() : nullptr;
    // An enabled agent steers the transform itself, so it must be warped; writing the position
    // directly is only for a zombie without a running agent.
    if (agent && agent->enabled())
        agent->Warp(to);
    else
        transform().SetPosition(to);
    if (engine::AudioSource* s = audioSource.Get()) s->SetSpatialBlend(1.0f);
    if (IZombieAbility* a = abilityHooks()) a->PerformAbility(false);
    Delay(
        [this] {
            if (engine::GameObject* skins = SkinsOf(*gameObject())) skins->SetActive(true);
        },
        kSkinsBackDelay);
}

// The body stays for ten seconds after this, so whatever must stop at death is ended here rather
// than left to OnDestroy.
void Zombie::Die(const engine::Vec3& point) {
    // Coins, experience and drops are given once, even if a second call arrives for the same
    // zombie.
    if (paidOut_) return;
    paidOut_ = true;
    ZombieMovement* m = zombieMovement.Get();
    engine::Animator* an = animator.Get();
    // Dead first: the Robber search below must not find this zombie.
    if (an && m) an->SetBool(m->ids.dead, true);
    if (engine::NavMeshAgent* agent = m ? m->agent.Get() : nullptr) agent->SetEnabled(false);
    // Both fight links are released now; otherwise the other zombie would keep fighting a corpse
    // until it is removed.
    if (Zombie* o = opponent.Get())
        if (o->attacker.Get() == this) o->attacker.Reset();
    opponent.Reset();
    if (Zombie* a = attacker.Get())
        if (a->opponent.Get() == this) a->opponent.Reset();
    attacker.Reset();

    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) world().Destroy(body);

    const int32_t level = gameLevel();
    Zombie* robber = nullptr;
    if (IZombieDay* d = day()) robber = d->TryFindRobber();
    // The dying zombie and a dead Robber do not count, and the coins then go to the player.
    if (robber == this || (robber && robber->IsDead())) robber = nullptr;
    // With a living Robber around, it plays its ability and the player gets no coins. Experience
    // is granted below in either case.
    if (robber) {
        if (IZombieAbility* a = robber->abilityHooks()) a->PerformAbility(true);
    } else if (Character* c = character.Get()) {
        c->AddCoins(CoinsFor(zombieScriptable ? zombieScriptable->givenCoins : 0, level));
    }
    if (Character* c = character.Get()) c->AddLevelProgress(ExperienceFor(zombieScriptable ? zombieScriptable->givenXP : 0, level));

    if (an && m) {
        an->SetFloat(m->ids.direction, static_cast<float>(Quellmarch::GameUtils::GetSideTowards(gameObject(), point)));
        // One of the values 0 to 4, both ends included.
        an->SetFloat(m->ids.deadAnimation, static_cast<float>(world().gameplayRandom().RangeInclusive(0, 4)));
    }
    if (zombieScriptable) PlayRandom(zombieScriptable->deathSounds, false);

    ShowBar(healthBar.Get(), false);
    world().Destroy(gameObject(), kBodyLifetime);
    if (engine::TargetIndicator* ind = offScreenIndicator.Get()) ind->SetEnabled(false);
    if (engine::Outline* o = outline.Get()) o->back.enabled = false;

    const engine::Vec3 at = transform().position();
    // Drops appear at height 1 above the zombie's spot, whatever its own height.
    for (const engine::Template& drop : dropItems)
        if (drop) world().Instantiate(drop, engine::Vec3(at.x, 1.0f, at.z), engine::Identity());

    if (engine::GameObject* b = bomb.Get())
        if (b->GetComponent<ArtilleryProjectile>()) {
            if (bombEffect_.impactParticle) {
                const engine::Vec3 bp = b->transform().position();
                if (engine::GameObject* fx =
                        world().Instantiate(bombEffect_.impactParticle, engine::Vec3(bp.x, 0.0f, bp.z), engine::Identity())) {
                    fx->transform().SetLocalScale(fx->transform().localScale() * 3.0f);
                    world().Destroy(fx, 3.0f);
                }
            }
            // Uses the level-adjusted copy from SetUp, not the values on the bomb component.
            // paidOut_ is already set, so damage that led back to this zombie would not pay out
            // again.
            bombEffect_.ApplyInArea(gameObject());
        }
}

// ---- Attacks ----

void Zombie::Attack() {
    ZombieMovement* m = zombieMovement.Get();
    engine::NavMeshAgent* agent = m ? m->agent.Get() : nullptr;
    // Without an agent the reach shrinks to 0 for the player and to fightReach + 0.2 for other
    // zombies.
    const float stopping = agent ? agent->stoppingDistance : 0.0f;
    const engine::Vec3 at = transform().position();
    if (IsDead()) return;
    auto& physics = engine::PhysicsWorld::Of(world());
    engine::Collider* hit = nullptr;
    Character* player = nullptr;
    // The first collider belonging to a Character ends the search, so a player with several
    // colliders is hit once per swing.
    for (engine::Collider* c :
         physics.OverlapSphere(at, 2.0f * stopping, CombatLayers::Bit(CombatLayers::Player), engine::QueryTriggerInteraction::Collide))
        if (Character* ch = c->gameObject()->GetComponentInParent<Character>()) {
            hit = c;
            player = ch;
            break;
        }
    if (player) {
        if (specialist() == SpecialistKind::Detonator) {
            // The Detonator does not strike; it spends its own health, and with no shield left
            // this leads to Die, which sets off the bomb.
            TakeHit(static_cast<float>(health));
            return;
        }
        int32_t damage = AttackDamageFor(zombieScriptable ? zombieScriptable->damage : 0.0f, gameLevel());
        // A boosted zombie hits harder by the animator's speed value: 1.5 turns 10 damage into 15.
        if (m && m->HasSpeedBoost() && animator)
            damage = engine::TruncToInt(animator->GetFloat(m->ids.speedBuffer) * static_cast<float>(damage));
        player->TakeHit(damage, hit, transform().forward(), 1.0f, at);
    }
    const float fightDistance = stopping + fightReach + 0.2f;
    const int32_t plain = engine::TruncToInt(zombieScriptable ? zombieScriptable->damage : 0.0f);
    // Zombies hurt each other with the plain damage, without the level bonus. The opponent is read
    // only after this hit: if both links name the same zombie and it dies here, Die clears
    // opponent as well and there is no second blow.
    if (Zombie* a = attacker.Get())
        if (engine::Distance(a->transform().position(), at) <= fightDistance) a->TakeHit(static_cast<float>(plain));
    if (Zombie* o = opponent.Get())
        if (engine::Distance(o->transform().position(), at) <= fightDistance) o->TakeHit(static_cast<float>(plain));
}

void Zombie::CrawlAttack() {
    ZombieMovement* m = zombieMovement.Get();
    engine::NavMeshAgent* agent = m ? m->agent.Get() : nullptr;
    const float stopping = agent ? agent->stoppingDistance : 0.0f;
    if (IsDead()) return;
    auto found = engine::PhysicsWorld::Of(world()).OverlapSphere(
        transform().position(), 2.0f * stopping, CombatLayers::Bit(CombatLayers::Player), engine::QueryTriggerInteraction::Collide);
    if (found.empty()) return;
    Character* player = found.front()->gameObject()->GetComponentInParent<Character>();
    if (!player) return;
    // A crawler deals half the plain damage with no level bonus, rounded down: 15 becomes 7.
    const int32_t damage = engine::TruncToInt(zombieScriptable ? zombieScriptable->damage : 0.0f) / 2;
    player->TakeHit(damage, found.front(), transform().forward(), 1.0f, transform().position());
}

void Zombie::ZombieShoot() {
    if (IsDead()) return;
    if (engine::GameObject* g = gun.Get())
        if (engine::ParticleSystem* p = g->GetComponentInChildren<engine::ParticleSystem>(true)) p->Play(true);
    if (zombieScriptable) PlayRandom(zombieScriptable->abilitySounds, false);
    if (Character* c = character.Get()) {
        engine::Vec3 to = c->transform().position() - transform().position();
        // The turn comes before the muzzle point and the force are worked out, as both use the new
        // forward direction. The length test avoids normalizing a near-zero vector when the two
        // stand on the same spot.
        if (engine::Length(to) > 1e-4f) transform().SetRotation(engine::LookRotation(engine::Normalized(to)));
    }
    if (!projectile) return;
    const engine::Vec3 from = transform().position() + transform().up() * 0.5f + transform().forward() * 0.5f;
    engine::GameObject* shot = world().Instantiate(projectile, from, transform().rotation());
    if (!shot) return;
    if (ProjectileScript* script = shot->GetComponent<ProjectileScript>()) {
        WeaponShot carried;
        carried.name = zombieScriptable ? zombieScriptable->name : std::string();
        carried.fireDamage = ShotDamageFor(zombieScriptable ? zombieScriptable->abilityValue : 0.0f, gameLevel());
        // The shot carries the player layer alone as its mask.
        carried.aimLayerMask = CombatLayers::Bit(CombatLayers::Player);
        script->weapon = carried;
    }
    if (engine::Rigidbody* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(transform().forward() * kShotForce, engine::ForceMode::Force);
}

void Zombie::KnockBack(float damage) {
    ZombieMovement* m = zombieMovement.Get();
    engine::Animator* an = animator.Get();
    if (!an || !m) return;
    // A crawling zombie skips the stagger and its sound but still takes the damage.
    if (!m->IsCrawling()) {
        an->SetFloat(m->ids.knockBackAnimation, static_cast<float>(world().gameplayRandom().RangeInclusive(0, 4)));
        an->SetTrigger(m->ids.knockBack);
        if (zombieScriptable) PlayRandom(zombieScriptable->hitSounds, false);
    }
    TakeHit(damage);
}

void Zombie::StartChasing() {
    ZombieMovement* m = zombieMovement.Get();
    if (!m) return;
    m->StopFeast();
    if (engine::AudioSource* s = audioSource.Get()) {
        s->Stop();
        // Clears the looping eating sound so that it does not go on during the chase.
        s->clip.reset();
        s->loop = false;
    }
    // Speeds are whole numbers: a range of 1.8 to 3.2 becomes 1 to 3, both ends possible. If the
    // maximum falls below the minimum, the minimum is used.
    const int lo = engine::TruncToInt(zombieScriptable ? zombieScriptable->minSpeed : 1.0f);
    const int hi = engine::TruncToInt(zombieScriptable ? zombieScriptable->maxSpeed : 1.0f);
    m->SetSpeed(static_cast<float>(world().gameplayRandom().RangeInclusive(lo, std::max(lo, hi))));
}

// ---- Highlight ----

bool Zombie::IsHighlighted() const {
    const engine::Outline* o = outline.Get();
    // The colour has to be compared too, because a zombie with its own outline colour keeps its
    // front outline on when nobody aims at it.
    return o && o->front.enabled && o->front.color == kAimColor;
}

void Zombie::SetHighlighted(bool on) {
    const bool dead = IsDead();
    // A dead zombie cannot be highlighted, but a highlight it still has can be taken off.
    if (dead && on) return;
    engine::Outline* o = outline.Get();
    if (o) o->front.enabled = on;
    ShowBar(healthBar.Get(), on && !dead);
    const engine::Color own = zombieScriptable ? zombieScriptable->outlineColor : kNoOutlineColor;
    if (own == kNoOutlineColor || dead || !o) return;
    // For a coloured zombie the outline stays on and only its colour changes between aimed and not
    // aimed.
    o->front.enabled = true;
    o->front.color = on ? kAimColor : (disguised ? kNoOutlineColor : own);
}

// ---- Sound and the frame ----

void Zombie::PlayRandom(const std::vector<std::string>& sounds, bool loop) {
    engine::AudioSource* s = audioSource.Get();
    // An empty list or an unknown clip leaves the current sound playing.
    if (!s || sounds.empty()) return;
    // Drawn from the cosmetic generator, apart from the gameplay one that picks speeds, death
    // poses and the reappearing spot.
    const std::string& id = *world().cosmeticRandom().Pick(sounds);  // not empty: checked above
    engine::AudioClipRef clip = world().GetOrCreateSystem<engine::MediaSystem>().clips().Find(id);
    if (!clip) return;
    s->clip = clip;
    s->loop = loop;
    s->Play();
}

void Zombie::HandleFire() {
    ZombieMovement* m = zombieMovement.Get();
    if (!m || !m->IsOnFire() || IsDead()) return;
    engine::AudioSource* s = audioSource.Get();
    if (IsBurning()) {
        if (zombieScriptable && !zombieScriptable->onFireSounds.empty() && s) {
            const auto& list = zombieScriptable->onFireSounds;
            // Without this test the fire loop would restart on each frame. If a hit sound has
            // replaced it, the loop comes back on the next frame.
            const bool playing = s->clip && std::find(list.begin(), list.end(), s->clip->id) != list.end();
            if (!playing) PlayRandom(list, true);
        }
        ShowBar(healthBar.Get(), true);
    } else {
        // The burning effect has ended while the movement still reports fire, so the loop is
        // silenced and the animator flag lowered.
        if (s) {
            s->Stop();
            s->clip.reset();
            s->loop = false;
        }
        if (engine::Animator* an = animator.Get()) an->SetBool(m->ids.onFire, false);
    }
}

void Zombie::Update() {
    HandleFire();
    if (engine::AudioSource* s = audioSource.Get()) {
        if (world().time.timeScale == 0.0f) {
            if (s->isPlaying()) {
                s->Pause();
                // Remembers that the stopped clock paused the sound, so a sound paused for another
                // reason is not resumed when time runs again.
                pausedByTime_ = true;
            }
        } else if (pausedByTime_) {
            pausedByTime_ = false;
            if (s->isPaused()) s->UnPause();
        }
    }
    TickEffects();
}

}  // namespace Character_Controller
