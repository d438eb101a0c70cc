#pragma once
// One player firearm: turns the crosshair into an aim point and a highlighted
// target, fires automatically or once per request, spreads and recoils,
// counts rounds and plays the reload sounds the firearm's clips ask for.
// Damage, magazine and reserve come from the upgrade tracks of the matching
// firearm definition; the rest is the firearm's authored handling.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AnimatorOverrideController;
class AudioSource;
class Camera;
class Crosshair;
class GameObject;
}  // namespace engine

namespace Quellmarch {
struct EquipmentScriptable;
}

namespace Character_Controller {

class IWeaponUser;

class Weapon final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Weapons;
    // The name that switches on the shotgun's pellets and shell-by-shell loading.
    static constexpr const char* kShotgunName = "Shotgun";

    // Authored.
    std::string name;
    std::string icon;
    engine::Handle<engine::GameObject> projectileSpawnPosition;
    engine::Handle<engine::GameObject> muzzlePosition;
    engine::Template projectile;  // carries a ProjectileScript and a rigid body
    engine::Handle<engine::GameObject> magazineObject;
    engine::Handle<engine::GameObject> magazinePosition;
    engine::Handle<engine::GameObject> leftHandTarget;
    int32_t fireDamage = 10;
    float fireSpeed = 5000.0f;
    float fireRate = 0.12f;
    float fireAccuracy = 0.8f;
    float shotgunSpreadAngle = 45.0f;
    int32_t shotgunSpreadBullets = 8;
    float hitForce = 1.8f;
    bool autoFire = true;
    int32_t totalProjectile = 90;
    int32_t currentProjectile = 30;
    int32_t magazineSize = 30;
    bool infinityProjectile = false;
    bool autoRelead = true;
    uint32_t aimLayerMask = 0;
    float minimumAimTargetDistance = 1.5f;
    engine::Handle<engine::GameObject> handHolderPosition;
    engine::Handle<engine::GameObject> handPickPosition;
    engine::Vec3 weaponShootBouncing{0.0f, 0.0f, -0.05f};
    engine::Vec3 weaponShootRecoil{5.0f, 0.0f, 0.0f};
    std::shared_ptr<const engine::AnimatorOverrideController> animatorOverrideController;
    engine::AudioClipRef dropMagazineSound;
    engine::AudioClipRef putNewMagazineSound;
    engine::AudioClipRef firingPinSound;
    engine::AudioClipRef emptyMagazineSound;
    // The definitions ApplyWeaponData reads; none: the progress holder's.
    std::shared_ptr<const Quellmarch::EquipmentScriptable> equipment;

    // The character's per-frame fire request; returns autoFire (false: the
    // character drops the request after this shot).
    bool SetTrigger(bool pressed);
    void PlayFiringPinSound();
    void DropMagazine();
    void TakeMagazineInHand();
    void AttachMagazine(bool playSound);
    void PlayNewMagazineSound();
    void HideCrosshair();
    // One shot (a volley for the shotgun); false when nothing was fired.
    bool Fire();
    // Damage, magazine and reserve from the matching definition's tracks.
    void ApplyWeaponData();
    bool IsShotgun() const { return name == kShotgunName; }

    // Run-time state other code reads.
    float nextFireTime() const { return nextFireTime_; }
    bool triggerPressed() const { return triggerPressed_; }
    float crosshairGap() const { return crosshairGap_; }
    engine::Vec3 targetLocalPosition() const { return targetLocalPosition_; }
    engine::Quat targetRecoilRotation() const { return targetRecoilRotation_; }
    // The character this firearm serves (found in the scene when unset at start).
    void SetCharacter(IWeaponUser* user);
    IWeaponUser* character() const;
    // Aim ray, aim point and highlight; runs each physics step.
    void UpdateAim();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void UpdateCrosshairGap();
    void PlayOnce(const engine::AudioClipRef& clip);
    void FireBullet(const engine::Vec3& position, const engine::Quat& rotation);

    engine::Handle<engine::Crosshair> crosshair_;
    float minCrosshairGap_ = 10.0f;
    float maxCrosshairGap_ = 15.0f;
    float crosshairGap_ = 10.0f;
    float nextFireTime_ = 0.0f;
    bool triggerPressed_ = false;
    bool firstShot_ = true;
    engine::Quat restSpawnRotation_ = engine::Identity();
    engine::Vec3 restLocalPosition_{0.0f};
    engine::Vec3 targetLocalPosition_{0.0f};
    engine::Quat restRecoilRotation_ = engine::Identity();
    engine::Quat targetRecoilRotation_ = engine::Identity();
    engine::Handle<IWeaponUser> character_;
    engine::Handle<engine::AudioSource> audioSource_;
};

}  // namespace Character_Controller
