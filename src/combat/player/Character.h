#pragma once
// The player's avatar during a day: health and death, the equipment chosen
// before the day (two firearms, a melee weapon, a grenade kind) matched by
// name against the objects under the player, ammunition and grenade counts,
// the day's coin and experience tallies, the heads-up display of all these,
// the highlighted target that raises the fire request, and each frame the
// player's combat requests turned into animation and weapon actions. The
// clips of the player's animator call the public event operations by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/definitions/ChampionScriptable.h"
#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/IWeaponUser.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class AimIK;
class Collider;
class FollowCamera;
class FullBodyIK;
class GameObject;
class Image;
class LookAtIK;
class Slider;
class Text;
}  // namespace engine

namespace Quellmarch {
struct EquipmentScriptable;
struct PlayerData;
}  // namespace Quellmarch

namespace Character_Controller {

class Artillery;
class ArtilleryProjectile;
class IDayProgress;
class MeleeWeapon;
class MovementController;
class PickedItems;
class PlayerInputs;
class Weapon;

class Character final : public engine::Behaviour, public IDamageable, public IWeaponUser {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Character;
    static constexpr const char* kMeleeHolsterPath = "Character/Root/Hips/Melee/";
    static constexpr const char* kEnemyLayer = "Enemy";
    static constexpr const char* kPlayerLayer = "Player";
    // Weapon slot colours.
    static constexpr engine::Color kActiveSlotColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kInactiveSlotColor{0.28235295f, 0.40392157f, 0.5176471f, 1.0f};

    // ---- Authored ----
    engine::Handle<engine::FollowCamera> virtualCamera;
    std::shared_ptr<const ChampionScriptable> champion;
    int32_t maxHealth = 100;
    int32_t health = 100;
    engine::Handle<engine::Text> characterName, characterLevel, gameLevel, coins;
    engine::Handle<engine::Image> characterImage;
    engine::Handle<engine::Slider> characterHealth;
    engine::Handle<engine::Text> weaponProjectileCounter;
    engine::Handle<engine::Slider> weaponProjectileCounterSlide;
    engine::Handle<engine::Image> primaryWeaponImage;
    engine::Handle<engine::Text> primaryWeaponName, primaryWeaponProjectileCounter;
    engine::Handle<engine::GameObject> primaryWeaponBackground;
    engine::Handle<engine::Image> secondaryWeaponImage;
    engine::Handle<engine::Text> secondaryWeaponName, secondaryWeaponProjectileCounter;
    engine::Handle<engine::GameObject> secondaryWeaponBackground;
    engine::Handle<engine::Text> grenadeCounter;
    engine::Handle<engine::Text> experience;  // the day's experience tally
    engine::Handle<engine::GameObject> grenadeBackground, throwGrenadeBackground;
    engine::Handle<engine::GameObject> primaryWeaponButton, secondaryWeaponButton, meleeWeaponButton,
        grenadeWeaponButton;
    std::vector<engine::Handle<ArtilleryProjectile>> grenades;  // one record per grenade kind
    engine::Handle<engine::GameObject> aimTarger;
    engine::Handle<engine::GameObject> grenade;  // in hand, shown in grenade mode
    engine::Handle<Artillery> artillery;
    engine::Handle<engine::GameObject> shockEffect;
    // What attacks find the player by, apart from the mover so a body killed
    // in mid-air still falls; switched off at death.
    engine::Handle<engine::Collider> hitCapsule;
    // The definitions and progress the set-up reads; none: the progress holder's.
    std::shared_ptr<const Quellmarch::EquipmentScriptable> equipment;

    // ---- Run time ----
    engine::Handle<Weapon> currentWeapon, primaryWeapon, secondaryWeapon;
    engine::Handle<MeleeWeapon> currentMeleeWeapon;
    engine::Handle<ArtilleryProjectile> currentGrenade;  // its count is the grenades left
    engine::Handle<MovementController> movementController;
    engine::Handle<PlayerInputs> input;
    int32_t currentLevelProgress = 0;
    engine::Handle<engine::GameObject> cameraFocus;  // the day controller's showcase
    engine::Handle<engine::LookAtIK> lookAtIK;
    engine::Handle<engine::AimIK> aimIK;
    engine::Handle<engine::FullBodyIK> fullBodyIK;
    engine::Vec3 shoulderOffset{0.0f};
    float cameraDistance = 1.0f;
    bool outOfAmmoReported = false;

    // The highlighted target, or none (also once it has been destroyed).
    IHighlightable* highlighted() const;
    // The day's coin tally: starts at the stored coins, grows with rewards.
    int64_t coinTally() const { return coinTally_; }
    bool IsDead() const;

    // ---- Operations other code calls ----
    void TakeHit(int32_t damage, engine::Collider* hitCollider, const engine::Vec3& direction, float force,
                 const engine::Vec3& point) override;
    void ShowShockEffect(float duration);
    void SetHighlightedTarget(IHighlightable* target) override;
    void UpdateAmmoDisplay() override;
    void RequestReload() override;
    void AddCoins(int64_t amount);
    void AddLevelProgress(int64_t amount);
    void ApplyPickedItem(const PickedItems& item) override;
    void ArmGrenade();
    void WeaponReloadCompleted();
    void SetAimIK(bool enabled);
    void EquipCurrentWeapon();
    void UpdateHealthBar();
    void UpdateGrenadeCounter();
    bool IsShotgun() const;
    const Quellmarch::PlayerData* GetPlayerData() const;
    const Quellmarch::EquipmentScriptable* GetEquipment() const;

    // ---- IWeaponUser ----
    IHighlightable* HighlightedTarget() const override { return highlighted(); }
    engine::GameObject* AimTarget() const override;
    engine::Camera* AimCamera() const override;
    bool IsAiming() const override;
    bool IsReloading() const override;
    bool IsSwitchingWeapon() const override;
    engine::GameObject* GrenadeInHand() const override;

    // ---- Animation events ----
    void WeaponFiringPin();
    void WeaponDropMagazine(int value);
    void WeaponPickMagazine();
    void WeaponReloadFinished();
    void InsertBullet(const engine::AnimationEvent& event);
    void ShotgunReloaded();
    void SwitchWeapon();
    void SwitchingWeapon(int value);
    void GetKnife();
    void PutKnife();
    void KnifeAttack();

    // ---- Per-frame handlers, in the order the frame runs them ----
    void HandleReloadInput();
    void HandleFireInput();
    void HandleGrenadeInput();
    void HandleAimInput(bool aim);
    void HandleSwitchWeaponInput();
    void HandleKnifeInput();
    void UpdateCameraFocus();

    // The lowest layer whose current or next state is the event's state; -1 if none.
    int FindStateLayer(const engine::AnimationEvent& event) const;

    // The stored-progress figures the appearance routine uses, never overflowing.
    static int32_t MaxHealthForLevel(int32_t playerLevel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpEquipment();
    void SetUpAppearance();
    void ApplySkin();
    void BindAnimationEvents();
    engine::GameObject* MeleeHolster(const std::string& meleeName) const;
    void ColorSlot(bool primaryActive);
    void EaseFraming(float distance, const engine::Vec2& shoulder);
    void ShowCoins();
    void ShowGrenadeMode(bool mode);
    IDayProgress* levelController() const;

    std::vector<engine::Handle<MeleeWeapon>> meleeWeapons_;  // collected, in hierarchy order
    engine::Handle<IHighlightable> highlighted_;  // weak: a destroyed target reads as none
    engine::Handle<engine::Behaviour> levelController_;  // an IDayProgress
    int64_t coinTally_ = 0;
    bool grenadeShown_ = false;  // what the grenade-mode HUD shows now
    bool eventsBound_ = false;
};

}  // namespace Character_Controller
