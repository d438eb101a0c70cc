#pragma once
// The enemy's main component: health, shield and limbs, its death and the
// rewards paid for it, its attacks on the player, its aim highlight and
// health bar, the special behaviour of the Bamboozle, Detonator, Shooter and
// Robber, and the status effects and rave fight that last over time.
// Movement and the animator parameters belong to ZombieMovement.
//
// The status effects, the rave fight and the hooks the ability component
// calls are defined in ZombieEffects.cpp; the rest in Zombie.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/definitions/ZombieScriptable.h"
#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/IZombieTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class DamageNumberSpawner;
class FullBodyIK;
class GameObject;
class HitReaction;
class Outline;
class Slider;
class TargetIndicator;
}  // namespace engine

namespace Quellmarch {
struct PlayerData;
}

namespace Character_Controller {

class Character;
class IZombieAbility;
class IZombieDay;
class ZombieMovement;

class Zombie final : public engine::Behaviour, public IDamageable, public IHighlightable, public IZombieTarget {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Character;

    // The aim colour, and the colour that means "no outline of its own".
    static constexpr engine::Color kAimColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kNoOutlineColor{255.0f, 255.0f, 255.0f, 0.0f};
    // The back outline of a zombie without an outline of its own, or disguised.
    static constexpr engine::Color kPlainBackColor{0.1f, 0.0f, 0.0f, 0.5882353f};

    engine::Handle<engine::TargetIndicator> offScreenIndicator;
    engine::Handle<engine::GameObject> bomb;  // its ArtilleryProjectile is the Detonator's blast
    engine::Handle<engine::GameObject> gun;   // the Shooter's muzzle flash in its children
    engine::Template projectile;              // the Shooter's shot: a ProjectileScript and a body
    std::shared_ptr<const ZombieScriptable> zombieScriptable;
    int32_t maxHealth = 100;
    int32_t health = 100;
    float shield = 0.0f;
    engine::Handle<engine::Slider> healthBar;
    engine::Handle<engine::DamageNumberSpawner> damageNumber;
    engine::Handle<ZombieMovement> zombieMovement;
    engine::Handle<engine::Behaviour> levelController;  // an IZombieDay
    engine::Handle<Character> character;
    engine::Handle<engine::HitReaction> hitReaction;
    engine::Handle<engine::Outline> outline;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Behaviour> ability;  // an IZombieAbility
    bool leftArmLost = false;
    bool rightArmLost = false;
    engine::Vec3 spawnPosition{0.0f};
    engine::Handle<engine::GameObject> shieldEffect;
    bool disguised = false;
    std::vector<ArtilleryProjectileEffect> activeEffects;
    float effectTickInterval = 1.0f;
    float nextEffectTick = 0.0f;
    float burnImmuneUntil = 0.0f;
    float poisonImmuneUntil = 0.0f;
    float cleanseImmuneUntil = 0.0f;
    engine::Handle<Zombie> opponent;
    engine::Handle<Zombie> attacker;
    float fightReach = 0.6f;
    std::vector<engine::Template> dropItems;

    // ---- IDamageable ----
    void TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                 const engine::Vec3& point) override;
    void ApplyEffect(const ArtilleryProjectileEffect& effect) override;
    void ShareEffect(const ArtilleryProjectileEffect& effect) override;

    // ---- IHighlightable ----
    void SetHighlighted(bool on) override;

    // ---- IZombieTarget ----
    bool IsDead() const override;
    bool IsHidden() const override;
    bool HasEffect(const ArtilleryProjectileEffect& effect) const override;
    // Truncated toward zero; no collider, zero direction and force, the origin as point.
    void TakeHit(float damage) override;
    void StopWalking() override;

    // ---- Operations other code calls ----
    bool IsHighlighted() const;
    void KnockBack(float damage);
    void StartChasing();
    const Quellmarch::PlayerData* GetPlayerData() const;
    // The zombie kind, or kind None without a definition.
    SpecialistKind specialist() const;
    // The day controller and the ability component, or none.
    IZombieDay* day() const;
    IZombieAbility* abilityHooks() const;
    // The Detonator's blast as this zombie sets it off: the authored values
    // plus the level bonus of the last set-up.
    const ArtilleryProjectileEffect& bombEffect() const { return bombEffect_; }
    bool paidOut() const { return paidOut_; }

    // ---- Animation events ----
    void Attack();
    void CrawlAttack();
    void ZombieShoot();

    // ---- Status effects and the rave fight (ZombieEffects.cpp) ----
    bool IsBurning() const;
    bool IsPoisoned() const;
    bool HasCleansableEffect() const;
    void TickEffects();

    // ---- Hooks of the ability component (ZombieEffects.cpp) ----
    void Heal(int32_t amount, const engine::Template& effect);
    void AddShield(int32_t amount, const engine::Template& effect);
    void BoostSpeed(const engine::Template& effect, float multiplier, float duration);
    void Extinguish(const engine::Template& effect, float protection);
    void CurePoison(const engine::Template& effect, float protection);
    void CleanseEffects(const engine::Template& effect, float protection);
    void Disguise(float duration);
    void RevealBriefly();

    // Skin, bomb and gun, outline; and unless refreshing, speed 0 and full health.
    void SetUp(bool refresh);

    // The level scaling, with trunc toward zero in single precision.
    static int32_t MaxHealthFor(float health, int32_t gameLevel);
    static int32_t CoinsFor(int32_t givenCoins, int32_t gameLevel);
    static int32_t ExperienceFor(int32_t givenXP, int32_t gameLevel);
    static int32_t AttackDamageFor(float damage, int32_t gameLevel);
    static int32_t ShotDamageFor(float abilityValue, int32_t gameLevel);
    static int32_t BombDamageBonus(int32_t gameLevel);
    static float BombRadiusBonus(int32_t gameLevel);
    // Fake deaths a Bamboozle has on the day with this index.
    static int32_t FakeDeathsFor(float abilityValue, int32_t selectedLevel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // ---- Zombie.cpp ----
    void Die(const engine::Vec3& point);
    void FakeDeath();
    void Reappear();
    void UpdateHealthBarAfterHit();
    void CutBodyParts(engine::Collider& hitCollider, const engine::Vec3& direction, float force,
                      const engine::Vec3& point, bool& stop);
    void SetAttackVariant();
    void PlayRandom(const std::vector<std::string>& sounds, bool loop);
    void TryFeast();
    void HandleFire();
    int32_t gameLevel() const;
    int32_t selectedLevel() const;
    float now() const;

    // ---- ZombieEffects.cpp ----
    void AddEffect(const ArtilleryProjectileEffect& effect);
    void ShareActiveEffects();
    void UpdateRave(ArtilleryProjectileEffect* effect, bool anyTarget);
    void FightBack();
    void ClearOpponent();
    void EndDisguise();
    void ResumeDisguise();
    void EndSpeedBoost();
    void EndEffect(const ArtilleryProjectileEffect& gone);
    void ResumeIfFree();
    void EndPoisonSlowing();
    void DestroyWorn(ProjectileEffectKind kind);
    bool IsRaving() const;
    // A copy of effect 1 m above the zombie (at it while crawling), facing up.
    engine::GameObject* ShowAtZombie(const engine::Template& effect, bool asChild);

    engine::Handle<engine::FullBodyIK> fullBodyIK_;
    ArtilleryProjectileEffect bombAuthored_;  // the bomb's own values, read once
    ArtilleryProjectileEffect bombEffect_;
    bool bombRead_ = false;
    bool paidOut_ = false;      // the death ran: rewards, drops and blast are done
    bool pausedByTime_ = false; // this zombie paused its sound at time scale 0
    // The level poison slowed and the level it set, so its end undoes only that.
    float poisonSlowedFrom_ = 0.0f;
    float poisonSlowedTo_ = 0.0f;
    bool poisonSlowing_ = false;
    engine::DelayHandle endDisguise_;
    engine::DelayHandle resumeDisguise_;
};

}  // namespace Character_Controller
