#pragma once
// Steers the zombie's navigation agent toward the player, decides when it is
// in reach to attack, turns it to face the player, and owns the zombie's
// animator parameters. The animator's bools are the zombie's state flags:
// "Dead" is death, "OnFire", "Stun" and "Electric" the effect flags, and
// "Speed" at -1 marks a crawler.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Random;
}  // namespace engine

namespace Character_Controller {

class Zombie;

// Movement levels, in the units of the kinds' minSpeed and maxSpeed.
enum class ZombieSpeed : int32_t { Crawling = -1, Idle = 0, Walk = 1, Chase = 2, Run = 3, Sprint = 4 };

// How many move animations each level has, and a random pick of one.
class ZombieSpeedAnimations {
public:
    static int32_t CountFor(int32_t level);
    static int32_t RandomMoveAnimation(int32_t level, engine::Random& random);
};

// The animator parameter identifiers, made once from their names.
struct ZombieAnimatorIds {
    int speed, moveAnimation, attack, attackAnimation, onFire, onFireAnimation, dead, deadAnimation, direction,
        hitCrawl, hitCrawlAnimation, knockBack, knockBackAnimation, ability, abilityAnimation, feast, feastAnimation,
        evasion, evasionAnimation, speedBuffer, shoot, stun, stunAnimation, lockChains, lockChainsAnimation,
        electric;
    ZombieAnimatorIds();
};

class ZombieMovement final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Movement;
    // The first layer's state during which the zombie stands still.
    static constexpr const char* kKnockBackState = "KnockBack";
    // Reach added to the agent's stopping distance for the player.
    static constexpr float kReachMargin = 0.1f;
    // How far from a player off the mesh (in a gap between buildings too
    // narrow for a zombie) the chase looks for the nearest walkable point.
    static constexpr float kOffMeshReach = 20.0f;

    engine::Handle<Zombie> zombie;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::NavMeshAgent> agent;
    const ZombieAnimatorIds ids;
    engine::Handle<engine::GameObject> target;  // the player character, refreshed every frame
    float speed = 0.0f;                          // a ZombieSpeed, or a third of one while poisoned

    // ---- Queries ----
    bool IsDead() const;
    bool IsHidden() const;
    bool IsCrawling() const;
    bool IsOnFire() const;
    bool IsStunned() const;
    bool IsElectrified() const;
    bool IsAttacking() const;
    bool IsMoving() const;
    bool HasSpeedBoost() const;
    bool IsInKnockBack() const;
    bool CanAct() const;

    // ---- Operations ----
    void SetSpeed(float level);
    void StartCrawling();
    bool StartFeast(engine::GameObject& body);
    void StopFeast();
    void PlayShoot();
    void PlayAbility();
    void PlayEvasion();

    // The point next to body where a zombie feeds.
    engine::Vec3 FeedingPosition(const engine::GameObject& body) const;
    // Keeps the agent at the pace of the current locomotion state's root motion.
    void FollowRootMotion();
    // The agent is on and not held (by reach or by a stun or freeze).
    bool IsWalking() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool PlayerWithin(float distance) const;
    // A stun or freeze with its particle holds the agent where it is.
    bool HeldByEffect() const;
    void TurnTowardPlayer();
    // Heads for the player, or as near as the mesh goes where the player
    // stands off it.
    void Chase(engine::NavMeshAgent& agent, const engine::Vec3& goal);
    engine::Random& random() const;

    // The last goal off the mesh and the walkable point found for it, so a
    // player standing still costs one search.
    bool offMeshValid_ = false;
    bool offMeshFound_ = false;
    engine::Vec3 offMeshGoal_{0.0f};
    engine::Vec3 offMeshNearest_{0.0f};
};

}  // namespace Character_Controller
