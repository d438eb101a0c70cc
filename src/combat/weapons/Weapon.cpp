/*
 * Turns fire requests into shots and keeps the gun's pose, crosshair and rounds in step with them.
 * UpdateAim, on the physics step, passes the aim point and the highlighted target to the
 * character; Update, on the frame, checks the request SetTrigger left and calls Fire, which
 * refuses without a highlighted target. Fire only sets recoil targets: Update moves the gun and
 * its spawn point out to them and then back to the rest poses Awake stored.
 */
#include "combat/weapons/Weapon.h"

#include <algorithm>

#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/IWeaponUser.h"
#include "combat/weapons/IZombieTarget.h"
#include "combat/weapons/ProjectileScript.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/GameUtils.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Crosshair.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Character_Controller {

namespace {

// The object the crosshair shows and hides: its image's, else its own.
engine::GameObject* CrosshairObject(engine::Crosshair* crosshair) {
    if (!crosshair) return nullptr;
    if (engine::RectTransform* rect = crosshair->imageRect()) return rect->gameObject();
    return crosshair->gameObject();
}

}  // namespace

void Weapon::SetCharacter(IWeaponUser* user) { character_.Reset(user); }
IWeaponUser* Weapon::character() const { return character_.Get(); }

// The authored poses are stored before any shot can disturb them; recoil and spread are undone by
// returning to these values. Without a spawn point the rotations stay at identity.
void Weapon::Awake() {
    restLocalPosition_ = transform().localPosition();
    targetLocalPosition_ = restLocalPosition_;
    if (engine::GameObject* spawn = projectileSpawnPosition.Get()) {
        restRecoilRotation_ = spawn->transform().localRotation();
        targetRecoilRotation_ = restRecoilRotation_;
        restSpawnRotation_ = restRecoilRotation_;
    }
}

void Weapon::Start() {
    // A character given earlier through SetCharacter wins; the scene is searched only when there
    // is none.
    if (!character_) character_.Reset(world().FindObjectOfType<IWeaponUser>(true));
    crosshair_.Reset(GetComponent<engine::Crosshair>());
    audioSource_.Reset(GetComponent<engine::AudioSource>());
    ApplyWeaponData();
}

void Weapon::ApplyWeaponData() {
    std::shared_ptr<const Quellmarch::EquipmentScriptable> defs = equipment;
    if (!defs)
        if (auto* dc = Quellmarch::Controllers::DataController::Instance(world())) defs = dc->equipmentScriptable;
    // When no definition matches name, the authored damage and ammunition stay as they are, and
    // the display is still refreshed.
    if (const Quellmarch::WeaponData* data = defs ? defs->FindWeapon(name) : nullptr) {
        auto value = [&](const Quellmarch::UpdateData& track) { return engine::TruncToInt(track.GetValue(world(), *data)); };
        // The shotgun's damage track is the whole volley's; at least one pellet shares it.
        const int32_t pellets = IsShotgun() ? std::max(1, shotgunSpreadBullets) : 1;
        // Integer division drops the remainder: a volley of 100 over 8 pellets gives 12 each, 96
        // in all.
        fireDamage = value(data->damage) / pellets;
        magazineSize = value(data->magazineSize);
        totalProjectile = value(data->totalBullets);
        currentProjectile = magazineSize;  // every day starts with a full magazine
    }
    if (IWeaponUser* user = character()) user->UpdateAmmoDisplay();
}

bool Weapon::SetTrigger(bool pressed) {
    triggerPressed_ = pressed;
    firstShot_ = pressed;
    return autoFire;
}

void Weapon::PlayOnce(const engine::AudioClipRef& clip) {
    engine::AudioSource* source = audioSource_.Get();
    // Put away (the knife in hand), the gun is silent: the arms may still
    // play its bolt or closing clip, whose firing-pin event lands here.
    if (!source || !clip || !source->isActiveAndEnabled()) return;
    source->loop = false;
    source->clip = clip;
    source->Play();
}

void Weapon::PlayFiringPinSound() { PlayOnce(firingPinSound); }
void Weapon::PlayNewMagazineSound() { PlayOnce(putNewMagazineSound); }

// Physics takes over the magazine here, the reverse of what Seat does. The handle is kept, so
// TakeMagazineInHand later picks up the same object.
void Weapon::DropMagazine() {
    if (engine::GameObject* magazine = magazineObject.Get()) {
        if (auto* body = magazine->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
        if (auto* collider = magazine->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    }
    PlayOnce(dropMagazineSound);
}

namespace {

// Physics is switched off first so that the magazine follows its new parent instead of falling or
// colliding. Without a seat it stays where it is, with physics already off.
void Seat(engine::GameObject* magazine, engine::GameObject* seat) {
    if (!magazine) return;
    if (auto* body = magazine->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* collider = magazine->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (!seat) return;
    magazine->transform().SetParent(&seat->transform(), false);
    magazine->transform().SetLocalPosition(engine::vec3::zero);
    magazine->transform().SetLocalRotation(engine::Identity());
}

}  // namespace

void Weapon::TakeMagazineInHand() { Seat(magazineObject.Get(), leftHandTarget.Get()); }

void Weapon::AttachMagazine(bool playSound) {
    Seat(magazineObject.Get(), magazinePosition.Get());
    if (playSound) PlayOnce(putNewMagazineSound);
}

// Lasts only until the next UpdateAim while the character is aiming, since that call shows the
// crosshair again.
void Weapon::HideCrosshair() {
    if (engine::GameObject* o = CrosshairObject(crosshair_.Get())) o->SetActive(false);
}

// The gap moves by a fixed step per frame and may pass its bound, so the last branch draws the
// bound itself. Opening from 10 it goes 11.8, 13.6, 15.4, drawn as 11, 13, 15; the field then
// stays at 15.4 while 15 is drawn.
void Weapon::UpdateCrosshairGap() {
    engine::Crosshair* crosshair = crosshair_.Get();
    constexpr float kStep = 1.8f;
    auto draw = [&](float gap) {
        if (crosshair) crosshair->SetGap(engine::TruncToInt(gap), true);
    };
    if (triggerPressed_ && crosshairGap_ < maxCrosshairGap_) {
        crosshairGap_ += kStep;
        draw(crosshairGap_);
    } else if (!triggerPressed_ && crosshairGap_ > minCrosshairGap_) {
        crosshairGap_ -= kStep;
        draw(crosshairGap_);
    } else {
        const float bound = triggerPressed_ ? maxCrosshairGap_ : minCrosshairGap_;
        if (crosshairGap_ != bound) draw(bound);
    }
}

void Weapon::Update() {
    UpdateCrosshairGap();

    IWeaponUser* user = character();
    const double now = world().time.time;
    if (triggerPressed_ && now >= nextFireTime_ && user && user->IsAiming() && !user->IsReloading() &&
        !user->IsSwitchingWeapon()) {
        // Set before Fire, so a refused shot also waits out fireRate; otherwise an empty magazine
        // would click on each requested frame.
        nextFireTime_ = static_cast<float>(now) + fireRate;
        // Fire calls into the character and spawns objects, so the handle is resolved again rather
        // than reusing user.
        if (Fire())
            if (IWeaponUser* still = character()) still->UpdateAmmoDisplay();
    } else {
        // A request that cannot be met now is dropped, not queued. After a shot with fireRate
        // 0.12, the frames inside those 0.12 s clear it, and the character has to ask again.
        triggerPressed_ = false;
    }

    const float dt = world().time.deltaTime;
    engine::Transform& t = transform();
    // The gun travels one unit per second, so the default kick of 0.05 takes about 0.05 s out.
    // Once it arrives, the target becomes the rest position and the same line brings it back.
    t.SetLocalPosition(engine::MoveTowards(t.localPosition(), targetLocalPosition_, dt));
    if (engine::SqrLength(t.localPosition() - targetLocalPosition_) < 1e-10f) targetLocalPosition_ = restLocalPosition_;

    if (engine::GameObject* spawn = projectileSpawnPosition.Get()) {
        engine::Transform& s = spawn->transform();
        // The blend factor reaches 1 at a frame time of 10 ms, so at 60 frames per second the
        // spawn point snaps to the kick in one frame and back in the next.
        s.SetLocalRotation(engine::Nlerp(s.localRotation(), targetRecoilRotation_, engine::Clamp01(dt * 100.0f)));
        if (engine::Dot(s.localRotation(), targetRecoilRotation_) > 0.999999f)
            targetRecoilRotation_ = restRecoilRotation_;
    }
}

void Weapon::FixedUpdate() { UpdateAim(); }

void Weapon::UpdateAim() {
    IWeaponUser* user = character();
    engine::Crosshair* crosshair = crosshair_.Get();
    engine::GameObject* crosshairObject = CrosshairObject(crosshair);
    if (user && user->IsAiming()) {
        if (crosshairObject && !crosshairObject->activeSelf()) crosshairObject->SetActive(true);
        engine::Camera* camera = user->AimCamera();
        // Without a camera the marker and the highlight keep their last values.
        if (!camera) return;
        const engine::Vec2 p = crosshair ? crosshair->screenPosition()
                                         : engine::Vec2(static_cast<float>(camera->pixelWidth() / 2),
                                                        static_cast<float>(camera->pixelHeight() / 2));
        const engine::Vec3 far = camera->ScreenToWorldPoint(engine::Vec3(p.x, p.y, camera->farClipPlane));
        const engine::Ray ray = camera->ScreenPointToRay(p);
        engine::Vec3 aim = far;
        float best = engine::Distance(transform().position(), far);
        IHighlightable* candidate = nullptr;
        for (const engine::RaycastHit& hit :
             engine::PhysicsWorld::Of(world()).RaycastAll(ray, engine::PhysicsWorld::kInfinity, aimLayerMask)) {
            // Since best shrinks with each accepted hit, the aim point ends on the nearest hit at
            // or beyond the minimum, in whatever order hits arrive: with a minimum of 1.5, hits at
            // 8, 1 and 5 leave it at 5. A nearer hit does not move the aim point but still sets
            // the candidate.
            if (hit.distance >= best) continue;
            if (hit.distance >= minimumAimTargetDistance) {
                aim = hit.point;
                best = hit.distance;
            }
            engine::GameObject* root = hit.collider->gameObject()->root();
            candidate = root->GetComponent<IHighlightable>();
            // A dead or hidden zombie can still receive the aim point, but it clears the
            // candidate.
            if (auto* zombie = root->GetComponent<IZombieTarget>())
                if (zombie->IsDead() || zombie->IsHidden()) candidate = nullptr;
        }
        if (engine::GameObject* marker = user->AimTarget()) marker->transform().SetPosition(aim);
        user->SetHighlightedTarget(candidate);
    } else if (crosshairObject && crosshairObject->activeSelf()) {
        // Runs once when aiming ends, because the object is inactive on the next step. The
        // crosshair image goes back to mid-screen for the next aim.
        crosshairObject->SetActive(false);
        if (crosshair && crosshair->imageRect()) {
            engine::GameObject* rect = crosshair->imageRect()->gameObject();
            Quellmarch::GameUtils::SetPositionX(rect, static_cast<float>(world().screen.width / 2));
            Quellmarch::GameUtils::SetPositionY(rect, static_cast<float>(world().screen.height / 2));
        }
    }
}

void Weapon::FireBullet(const engine::Vec3& position, const engine::Quat& rotation) {
    if (!projectile) return;
    engine::GameObject* copy = world().Instantiate(projectile, position, rotation);
    if (!copy) return;
    // The bullet gets its damage, mask and force before it is pushed, along with a handle to the
    // gun that fired it.
    if (auto* bullet = copy->GetComponent<ProjectileScript>()) {
        bullet->weapon.name = name;
        bullet->weapon.fireDamage = fireDamage;
        bullet->weapon.aimLayerMask = aimLayerMask;
        bullet->weapon.hitForce = hitForce;
        bullet->weapon.muzzlePosition = muzzlePosition;
        bullet->weapon.firearm.Reset(gameObject());
    }
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Forward(rotation) * fireSpeed, engine::ForceMode::Force);
}

bool Weapon::Fire() {
    IWeaponUser* user = character();
    // Without a highlighted target nothing happens at all, not even the empty click or the
    // automatic reload.
    if (!user || !user->HighlightedTarget()) return false;
    if (currentProjectile <= 0) {
        if (!user->IsReloading()) PlayOnce(emptyMagazineSound);
        if (autoRelead && totalProjectile > 0) user->RequestReload();
        return false;
    }
    engine::GameObject* spawn = projectileSpawnPosition.Get();
    if (!spawn) return false;
    engine::Random& random = world().gameplayRandom();
    // The spread turns the spawn point itself, and the world rotation is read back below. A larger
    // fireAccuracy therefore means a wider scatter, up to that amount either way on each axis.
    if (!firstShot_ && !IsShotgun()) {
        // Spread about the vertical, then the horizontal axis; the first shot goes along the aim.
        const float r1 = random.Range(-fireAccuracy, fireAccuracy);
        Quellmarch::GameUtils::SetRotationY(spawn, spawn->transform().eulerAngles().y - r1);
        const float r2 = random.Range(-fireAccuracy, fireAccuracy);
        Quellmarch::GameUtils::SetRotationX(spawn, spawn->transform().eulerAngles().x - r2);
    }
    // Cleared only once the shot is certain, so a refused attempt does not use up the exact first
    // shot.
    firstShot_ = false;

    const engine::Vec3 position = spawn->transform().position();
    const engine::Quat rotation = spawn->transform().rotation();
    if (IsShotgun()) {
        for (int i = 0, n = std::max(1, shotgunSpreadBullets); i < n; ++i) {
            const engine::Quat r = random.Rotation();
            // Each pellet turns from the aim toward a random rotation by at most
            // shotgunSpreadAngle. When the two rotations nearly coincide, the random one is used
            // directly.
            const engine::Quat pellet =
                engine::Dot(rotation, r) > 0.999999f ? r : engine::RotateTowards(rotation, r, shotgunSpreadAngle);
            FireBullet(position, pellet);
        }
    } else {
        FireBullet(position + engine::Forward(rotation) * 0.5f, rotation);
    }

    // Undoes the spread turn; left in place, the scatter of successive shots would add up and
    // drift off the aim.
    spawn->transform().SetLocalRotation(restSpawnRotation_);
    targetLocalPosition_ = restLocalPosition_ + weaponShootBouncing;
    // The kick is added to the rest rotation, not the current one, so rapid shots do not climb
    // ever higher.
    targetRecoilRotation_ = engine::Euler(engine::EulerAngles(restRecoilRotation_) + weaponShootRecoil);
    // A whole volley costs one round. The reserve in totalProjectile is not touched here.
    if (!infinityProjectile) currentProjectile -= 1;
    return true;
}

}  // namespace Character_Controller
