/*
 * Turns player inputs and animation events into weapon, grenade, knife, health and HUD state for
 * the player character. Start waits for the player data, then SetUpEquipment resolves the chosen
 * gear and SetUpAppearance fills labels, health and skin. Update consumes input flags in a fixed
 * order and mostly sets triggers and modes on the MovementController; reloaded rounds, weapon
 * swaps and knife hits follow later, in the handlers bound by BindAnimationEvents. Both paths
 * share currentWeapon, currentMeleeWeapon and the movement controller's state, and look their
 * handles up again at each use.
 */
#include "combat/player/Character.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "combat/player/IDayProgress.h"
#include "combat/player/IKnifeTarget.h"
#include "combat/player/MovementController.h"
#include "combat/player/PlayerAnimation.h"
#include "combat/player/PlayerInputs.h"
#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/PickedItems.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/TrajectorySimulation.h"
#include "combat/weapons/Weapon.h"
#include "data/AnalyticsEvents.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/GameUtils.h"
#include "data/PlayerData.h"
#include "data/SettingKey.h"
#include "data/SettingsStore.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Renderer.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Character_Controller {

namespace {

constexpr float kShockNoise = 6.0f;
constexpr float kFramingEase = 0.1f;
constexpr float kPumpDelay = 0.15f;
constexpr float kAimIKDelay = 0.15f;
constexpr float kReloadFromAimDelay = 0.2f;
constexpr float kSwitchAimDelay = 0.17f;
constexpr float kImpactLife = 5.0f;

// A handle that resolves to nothing is skipped, so callers can pass HUD parts that are not
// assigned.
void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
bool Shown(const engine::Handle<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    return g && g->activeSelf();
}
void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

// Clamps instead of wrapping: 3,000,000,000 becomes 2,147,483,647. Callers must widen to 64 bits
// before they add or multiply, or the overflow has already happened.
int32_t SaturatedInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    // Only operands of the same sign can overflow, so the sign of b alone tells which limit was
    // passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max()
                                                        : std::numeric_limits<int64_t>::min();
    return r;
}

}  // namespace

// ---- Look-ups ----

IHighlightable* Character::highlighted() const { return highlighted_.Get(); }

// The movement controller's dead flag decides when there is one; health is only the fallback
// without it. TakeHit sets that flag when health reaches 0, so the two agree after a fatal hit.
bool Character::IsDead() const {
    MovementController* m = movementController.Get();
    return m ? m->IsDead() : health <= 0;
}

const Quellmarch::PlayerData* Character::GetPlayerData() const {
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    return dc ? &dc->playerData : nullptr;
}

// Equipment set on the character itself wins over the data controller's. The result is null when
// neither has one, so callers check it before looking up a definition.
const Quellmarch::EquipmentScriptable* Character::GetEquipment() const {
    if (equipment) return equipment.get();
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    return dc ? dc->equipmentScriptable.get() : nullptr;
}

// The handle holds a Behaviour, so the interface is recovered by a cast on each call. It is null
// when SetUpEquipment found no level progress object.
IDayProgress* Character::levelController() const { return dynamic_cast<IDayProgress*>(levelController_.Get()); }

// Level 1 gives 2 * 1 + 98 = 100 and level 10 gives 118. The product is taken in 64 bits, so a
// huge level saturates rather than wraps.
int32_t Character::MaxHealthForLevel(int32_t playerLevel) {
    return SaturatedInt32(2 * static_cast<int64_t>(playerLevel) + 98);
}

engine::GameObject* Character::AimTarget() const { return aimTarger.Get(); }
engine::Camera* Character::AimCamera() const {
    MovementController* m = movementController.Get();
    if (m && m->mainCamera) return m->mainCamera.Get();
    return engine::Camera::Main(world());
}
bool Character::IsAiming() const { return movementController && movementController->IsAiming(); }
bool Character::IsReloading() const { return movementController && movementController->IsReloading(); }
bool Character::IsSwitchingWeapon() const { return movementController && movementController->IsSwitchingWeapon(); }
engine::GameObject* Character::GrenadeInHand() const { return grenade.Get(); }

bool Character::IsShotgun() const {
    Weapon* w = currentWeapon.Get();
    return w && w->name == Weapon::kShotgunName;
}

// The holster is looked up by the melee weapon's own name, so that name must match the child
// object's. Callers skip the holster when the result is null.
engine::GameObject* Character::MeleeHolster(const std::string& meleeName) const {
    engine::Transform* t = transform().Find(std::string(kMeleeHolsterPath) + meleeName);
    return t ? t->gameObject() : nullptr;
}

// ---- Lifecycle ----

void Character::Awake() {
    movementController.Reset(GetComponent<MovementController>());
    lookAtIK.Reset(GetComponent<engine::LookAtIK>());
    aimIK.Reset(GetComponent<engine::AimIK>());
    fullBodyIK.Reset(GetComponent<engine::FullBodyIK>());
    input.Reset(GetComponent<PlayerInputs>());
    // EaseFraming moves on from these values, so taking them from the camera lets the first eased
    // frame continue from the scene's framing instead of jumping.
    if (engine::FollowCamera* cam = virtualCamera.Get()) {
        shoulderOffset = cam->framing.shoulderOffset;
        cameraDistance = cam->framing.cameraDistance;
    } else {
        shoulderOffset = engine::Vec3(0.0f);
        cameraDistance = 1.0f;
    }
    BindAnimationEvents();
}

void Character::OnDestroy() {
    // The receivers capture this, so they have to leave the animator before the character goes; a
    // later event would otherwise call into a destroyed object.
    if (MovementController* m = movementController.Get())
        if (engine::Animator* a = m->animator()) a->RemoveEventReceivers(this);
}

void Character::BindAnimationEvents() {
    engine::Animator* a = GetComponent<engine::Animator>();
    // The flag keeps a second call from registering the handlers twice, which would load two
    // rounds for one InsertBullet event. It is set only after an animator is found, so a call
    // without one can be repeated.
    if (!a || eventsBound_) return;
    eventsBound_ = true;
    a->AddEventReceiver(this, "WeaponFiringPin", [this](const engine::AnimationEvent&) { WeaponFiringPin(); });
    a->AddEventReceiver(this, "WeaponDropMagazine",
                        [this](const engine::AnimationEvent& e) { WeaponDropMagazine(e.intParameter); });
    a->AddEventReceiver(this, "WeaponPickMagazine", [this](const engine::AnimationEvent&) { WeaponPickMagazine(); });
    a->AddEventReceiver(this, "WeaponReloadFinished",
                        [this](const engine::AnimationEvent&) { WeaponReloadFinished(); });
    a->AddEventReceiver(this, "WeaponReloadCompleted",
                        [this](const engine::AnimationEvent&) { WeaponReloadCompleted(); });
    a->AddEventReceiver(this, "InsertBullet", [this](const engine::AnimationEvent& e) { InsertBullet(e); });
    a->AddEventReceiver(this, "ShotgunReloaded", [this](const engine::AnimationEvent&) { ShotgunReloaded(); });
    a->AddEventReceiver(this, "SwitchWeapon", [this](const engine::AnimationEvent&) { SwitchWeapon(); });
    a->AddEventReceiver(this, "SwitchingWeapon",
                        [this](const engine::AnimationEvent& e) { SwitchingWeapon(e.intParameter); });
    a->AddEventReceiver(this, "GetKnife", [this](const engine::AnimationEvent&) { GetKnife(); });
    a->AddEventReceiver(this, "PutKnife", [this](const engine::AnimationEvent&) { PutKnife(); });
    a->AddEventReceiver(this, "KnifeAttack", [this](const engine::AnimationEvent&) { KnifeAttack(); });
}

void Character::Start() {
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    // Without a data controller there is nothing to wait for, so set-up goes ahead with defaults.
    // With one, it must wait for the player data, since the gear and the level are read from it.
    if (!dc || dc->HasPlayerData()) {
        SetUpEquipment();
        // self is a parameter and not a capture: parameters are copied into the coroutine frame,
        // while captures live in the temporary lambda, which is gone when the routine resumes.
        StartRoutine([](Character* self) -> engine::Routine {
            self->SetUpAppearance();
            co_await engine::NextFrame{};
        }(this));
        return;
    }
    // A day opened straight from start-up: the selection is not in yet.
    StartRoutine([](Character* self) -> engine::Routine {
        // The controller is looked up on each check, and the wait also ends if it has disappeared,
        // so the character is not left unequipped for good.
        co_await engine::WaitUntil{[self] {
            auto* holder = Quellmarch::Controllers::DataController::Instance(self->world());
            return !holder || holder->HasPlayerData();
        }};
        self->SetUpEquipment();
        self->SetUpAppearance();
        co_await engine::NextFrame{};
    }(this));
}

// The order matters: the level controller comes first because the ammo and grenade displays report
// to it, then the slots are resolved, and only then are holsters, buttons and the current weapon
// set from them.
void Character::SetUpEquipment() {
    levelController_.Reset(dynamic_cast<engine::Behaviour*>(world().FindObjectOfType<IDayProgress>()));
    std::vector<Weapon*> weapons = Quellmarch::GameUtils::GetComponentsInDescendants<Weapon>(gameObject());
    std::vector<MeleeWeapon*> melee = Quellmarch::GameUtils::GetComponentsInDescendants<MeleeWeapon>(gameObject());
    // Emptied first so that a repeated set-up does not list the melee weapons twice.
    meleeWeapons_.clear();
    for (MeleeWeapon* m : melee) meleeWeapons_.emplace_back(m);

    const Quellmarch::PlayerData* data = GetPlayerData();
    const Quellmarch::EquipmentScriptable* defs = GetEquipment();
    Quellmarch::PlayerSetData set;
    if (data && data->playerSet) set = *data->playerSet;
    using Slot = Quellmarch::PlayerSetData;
    const std::string& primaryName = Slot::Name(set.primaryWeaponName);
    const std::string& secondaryName = Slot::Name(set.secondaryWeaponName);
    const std::string& meleeName = Slot::Name(set.meleeWeaponName);
    const std::string& grenadeName = Slot::Name(set.grenadeName);

    // Takes the first weapon whose name matches exactly. A slot that was not chosen, or whose
    // weapon is not under this character, becomes null, which the other methods treat as an empty
    // slot.
    auto findWeapon = [&](const std::optional<std::string>& n) -> Weapon* {
        if (!Quellmarch::PlayerSetData::Chosen(n)) return nullptr;
        for (Weapon* w : weapons)
            if (w->name == *n) return w;
        return nullptr;
    };
    primaryWeapon.Reset(findWeapon(primaryName));
    secondaryWeapon.Reset(findWeapon(secondaryName));
    currentMeleeWeapon.Reset(nullptr);
    // This is the position in the list of melee weapons found above. SetMeleeWeaponIndex receives
    // it below, so a change to the order of that list changes the value passed on.
    int meleeIndex = -1;
    if (!meleeName.empty())
        for (size_t i = 0; i < melee.size(); ++i)
            if (melee[i]->name == meleeName) {
                currentMeleeWeapon.Reset(melee[i]);
                meleeIndex = static_cast<int>(i);
                break;
            }
    currentGrenade.Reset(nullptr);
    if (!grenadeName.empty())
        for (const auto& g : grenades)
            if (g && g->name == grenadeName) {
                currentGrenade = g;
                break;
            }

    // The stock comes from the definition, cut to a whole number and held at 0 or more, so -1
    // gives 0. Without a definition the grenade keeps the count it already has.
    if (ArtilleryProjectile* g = currentGrenade.Get())
        if (const Quellmarch::GrenadeDate* def = defs ? defs->FindGrenade(g->name) : nullptr)
            g->count = std::max(0, engine::TruncToInt(def->count.GetValue(world(), *def)));

    // Hiding the holsters of all melee weapons first keeps one that was left visible from showing
    // beside the chosen one.
    for (MeleeWeapon* m : melee)
        if (engine::GameObject* h = MeleeHolster(m->name)) h->SetActive(false);
    if (MeleeWeapon* m = currentMeleeWeapon.Get()) {
        if (const Quellmarch::MeleeWeaponData* def = defs ? defs->FindMeleeWeapon(m->name) : nullptr)
            if (movementController)
                movementController->SetKnifeAttackSpeed(static_cast<float>(engine::TruncToInt(def->speed.GetValue(world(), *def))));
        if (engine::GameObject* h = MeleeHolster(m->name)) h->SetActive(true);
        if (movementController) movementController->SetMeleeWeaponIndex(static_cast<float>(meleeIndex));
    }

    // With a single firearm there is nothing to switch to; HandleSwitchWeaponInput tests the same
    // condition before it acts.
    const bool bothFirearms = primaryWeapon && secondaryWeapon;
    Show(primaryWeaponButton, bothFirearms);
    Show(secondaryWeaponButton, bothFirearms);
    Show(meleeWeaponButton, static_cast<bool>(currentMeleeWeapon));
    Show(grenadeWeaponButton, static_cast<bool>(currentGrenade));
    if (engine::Text* counter = grenadeCounter.Get()) counter->gameObject()->SetActive(static_cast<bool>(currentGrenade));

    if (primaryWeapon && defs) {
        auto label = [&](Weapon* w, const engine::Handle<engine::Image>& image, const engine::Handle<engine::Text>& name) {
            if (!w) return;
            const Quellmarch::WeaponData* def = defs->FindWeapon(w->name);
            if (!def) return;
            if (engine::Image* i = image.Get()) i->sprite = def->image();
            SetText(name, def->name());
        };
        label(primaryWeapon.Get(), primaryWeaponImage, primaryWeaponName);
        label(secondaryWeapon.Get(), secondaryWeaponImage, secondaryWeaponName);
    }

    // A missing primary falls back to the secondary. With neither, currentWeapon is null and
    // EquipCurrentWeapon only refreshes the display.
    currentWeapon = primaryWeapon ? primaryWeapon : secondaryWeapon;
    EquipCurrentWeapon();
    SetAimIK(false);
    UpdateAmmoDisplay();
    UpdateHealthBar();
    if (currentGrenade) ArmGrenade();
    // Grenade mode starts off: its panels, the grenade in hand, the target and the preview.
    ShowGrenadeMode(false);
}

void Character::SetUpAppearance() {
    const Quellmarch::PlayerData* data = GetPlayerData();
    // Declared at function scope because data may point to it until the end; its default values
    // then fill the labels.
    Quellmarch::PlayerData fallback;
    if (!data) data = &fallback;
    auto* dc = Quellmarch::Controllers::DataController::Instance(world());
    const int selected = dc ? dc->selectedLevel : 0;
    if (champion) {
        SetText(characterName, champion->name);
        if (engine::Image* i = characterImage.Get()) i->sprite = champion->image;
    }
    SetText(characterLevel, std::to_string(data->playerLevel));
    // selectedLevel counts from 0 and the label from 1, so 0 shows as DAY 1. Widening first keeps
    // the addition from overflowing at the largest int.
    SetText(gameLevel, "DAY " + std::to_string(static_cast<int64_t>(selected) + 1));
    coinTally_ = data->coins;
    ShowCoins();
    currentLevelProgress = data->levelProgress;
    SetText(experience, std::to_string(currentLevelProgress));
    maxHealth = MaxHealthForLevel(data->playerLevel);
    if (maxHealth < 1) maxHealth = 1;  // a corrupt level must not leave the player dead on arrival
    health = maxHealth;
    // Has to follow both assignments, since UpdateHealthBar cuts health down to whatever maxHealth
    // is at that moment.
    UpdateHealthBar();
    ApplySkin();
}

// Walks fixed paths below the Character child and shows only the children that the champion names,
// hiding their siblings. A missing attachment holder is skipped, but a missing Hips or Spine_03
// ends the walk, because the remaining paths hang below it.
void Character::ApplySkin() {
    engine::Transform* character = transform().Find("Character");
    if (!character || !champion) return;
    auto showChildren = [](engine::Transform* holder, auto&& wanted) {
        if (!holder) return;
        for (engine::Transform* c : holder->children()) c->gameObject()->SetActive(wanted(c->gameObject()->name()));
    };
    auto inList = [](const std::vector<std::string>& names) {
        // The list is held by reference, which works because it belongs to champion and the
        // matcher is used up within the same statement.
        return [&names](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    };
    showChildren(character->Find("Skins"), [&](const std::string& n) { return n == champion->skin; });
    engine::Transform* hips = character->Find("Root/Hips");
    if (!hips) return;
    engine::Transform* spine3 = hips->Find("Spine_01/Spine_02/Spine_03");
    showChildren(hips->Find("Attachments"), inList(champion->hipsAttachments));
    if (!spine3) return;
    showChildren(spine3->Find("Attachments"), inList(champion->backAttachments));
    showChildren(spine3->Find("Clavicle_R/Shoulder_R/Attachments"), inList(champion->rightShoulderAttachments));
    showChildren(spine3->Find("Clavicle_L/Shoulder_L/Attachments"), inList(champion->leftShoulderAttachments));
    showChildren(spine3->Find("Neck/Head/Attachments"), inList(champion->headAttachments));
}

// ---- Damage ----

void Character::TakeHit(int32_t damage, engine::Collider*, const engine::Vec3&, float, const engine::Vec3& point) {
    // A negative amount would heal; nothing that hurts heals.
    if (damage <= 0) return;
    // The subtraction runs in 64 bits and is then clamped: 30 health less 50 damage gives -20 and
    // is stored as 0, which selects the death branch below.
    health = std::clamp(SaturatedInt32(static_cast<int64_t>(health) - damage), 0, std::max(0, maxHealth));
    if (health > 0) {
        if (movementController)
            movementController->TriggerHit(Quellmarch::GameUtils::GetSideTowards(gameObject(), point));
    } else {
        // Update checks this flag before it reads inputs, so the input handlers stop here. The aim
        // solvers and the hit capsule are not covered by that check and are switched off
        // separately.
        if (movementController) movementController->SetDead(true);
        SetAimIK(false);
        if (engine::Collider* hit = hitCapsule.Get()) hit->SetEnabled(false);
    }
    UpdateHealthBar();
    if (Quellmarch::SettingsStore::GetBool(world(), Quellmarch::SettingKey::Vibration, true)) world().handheld.Vibrate();
}

void Character::ShowShockEffect(float duration) {
    engine::FollowCamera* cam = virtualCamera.Get();
    // One shock runs at a time. A call made while the overlay is visible is dropped, so the
    // pending callback of the first cannot cut a later one short.
    if (!cam || !shockEffect || Shown(shockEffect)) return;
    cam->noise.amplitudeGain = kShockNoise;
    Show(shockEffect, true);
    // The camera is looked up again when the delay ends, as it may be gone by then. A negative or
    // non-finite duration counts as 0.
    Quellmarch::GameUtils::Delay(this, [this] {
        Show(shockEffect, false);
        if (engine::FollowCamera* c = virtualCamera.Get()) c->noise.amplitudeGain = 0.0f;
    }, std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f);
}

// ---- Highlight and aim ----

void Character::SetHighlightedTarget(IHighlightable* target) {
    IHighlightable* previous = highlighted_.Get();
    // Naming the current target again changes nothing, so the fire flag below is written only when
    // the target changes.
    if (target == previous) return;
    if (previous) previous->SetHighlighted(false);
    highlighted_.Reset(target);
    if (IHighlightable* now = highlighted_.Get()) now->SetHighlighted(true);
    // Firing follows the highlight: gaining a target raises fire, losing it clears fire, and
    // HandleFireInput acts on the flag during Update.
    if (PlayerInputs* in = input.Get()) in->fire = highlighted_.Get() != nullptr;
}

// The look weight is held at 0 while the solver is toggled and goes back to 1 afterwards. Dropping
// the highlight in both directions also clears the fire flag which that target had raised, so a
// toggle does not carry an old shot over.
void Character::SetAimIK(bool enabled) {
    engine::LookAtIK* look = lookAtIK.Get();
    if (look) look->weight = 0.0f;
    if (look) look->SetEnabled(enabled);
    if (engine::AimIK* aim = aimIK.Get()) aim->SetEnabled(enabled);
    if (look) look->weight = 1.0f;
    SetHighlightedTarget(nullptr);
}

// Both slots are hidden before the current one is shown, so after a swap the old weapon does not
// stay visible. currentWeapon must already point to the new weapon.
void Character::EquipCurrentWeapon() {
    if (Weapon* p = primaryWeapon.Get()) p->gameObject()->SetActive(false);
    if (Weapon* s = secondaryWeapon.Get()) s->gameObject()->SetActive(false);
    Weapon* w = currentWeapon.Get();
    if (w) {
        w->gameObject()->SetActive(true);
        if (engine::Animator* a = GetComponent<engine::Animator>())
            if (w->animatorOverrideController) a->SetController(w->animatorOverrideController);
        // The solvers are moved to this weapon's own points. A missing point passes null, so the
        // transform of the weapon before it is not kept as a target.
        if (engine::AimIK* aim = aimIK.Get())
            aim->SetAimTransform(w->projectileSpawnPosition ? &w->projectileSpawnPosition->transform() : nullptr);
        if (engine::FullBodyIK* body = fullBodyIK.Get()) {
            body->leftHandEffector.SetTarget(w->handHolderPosition ? &w->handHolderPosition->transform() : nullptr);
            body->rightHandEffector.SetTarget(w->handPickPosition ? &w->handPickPosition->transform() : nullptr);
        }
        const Quellmarch::EquipmentScriptable* defs = GetEquipment();
        if (const Quellmarch::WeaponData* def = defs ? defs->FindWeapon(w->name) : nullptr)
            if (movementController) movementController->SetReloadSpeed(def->reloadSpeed.GetValue(world(), *def));
    }
    // Runs without a current weapon too, since the slot counters and the out-of-ammo state depend
    // on the two slots and not on currentWeapon.
    UpdateAmmoDisplay();
}

// ---- Ammunition ----

void Character::UpdateAmmoDisplay() {
    Weapon* w = currentWeapon.Get();
    if (w && weaponProjectileCounter && weaponProjectileCounterSlide) {
        // The maximum goes in before the value, so the new count is not measured against the
        // magazine of the previous weapon.
        weaponProjectileCounterSlide->SetMaxValue(static_cast<float>(w->magazineSize));
        weaponProjectileCounterSlide->SetValue(static_cast<float>(w->currentProjectile));
        SetText(weaponProjectileCounter,
                std::to_string(w->currentProjectile) + " <#767676>/" + std::to_string(w->totalProjectile));
    }
    // The shotgun is left out because it loads round by round in InsertBullet, where
    // SetInsertBullet steers the animation instead.
    if (w && !IsShotgun() && movementController)
        movementController->SetMagazineProjectiles(static_cast<float>(w->currentProjectile));
    if (Weapon* p = primaryWeapon.Get())
        SetText(primaryWeaponProjectileCounter,
                std::to_string(p->currentProjectile) + " /" + std::to_string(p->totalProjectile));
    if (Weapon* s = secondaryWeapon.Get())
        SetText(secondaryWeaponProjectileCounter,
                std::to_string(s->currentProjectile) + " /" + std::to_string(s->totalProjectile));

    // A missing weapon counts as empty, so a character without firearms is out of ammo as well. A
    // reserve of 0 with 3 rounds loaded is not empty.
    auto empty = [](const engine::Handle<Weapon>& h) {
        Weapon* x = h.Get();
        return !x || (x->totalProjectile == 0 && x->currentProjectile == 0);
    };
    const bool out = empty(primaryWeapon) && empty(secondaryWeapon);
    IDayProgress* day = levelController();
    // The event goes out once: nothing here resets the flag, so running dry again after a refill
    // sends no second one. Without a level controller the flag stays clear, because the event
    // needs its point index.
    if (out && !outOfAmmoReported && day) {
        outOfAmmoReported = true;
        auto* dc = Quellmarch::Controllers::DataController::Instance(world());
        const int dayNumber = (dc ? dc->selectedLevel : 0) + 1;
        Quellmarch::AnalyticsEvents::Send(world(), Quellmarch::AnalyticsEvent::OutOfAmmo,
                                          {dayNumber, day->GetCurrentPointIndex()});
    }
    // Unlike the event, the button follows the present state on each refresh, so a refill hides it
    // again.
    if (day) day->SetGetMoreAmmoButtonVisible(out);
}

// Only raises the flag; HandleReloadInput picks it up in Update and applies its usual checks.
void Character::RequestReload() {
    if (PlayerInputs* in = input.Get()) in->reload = true;
}

// Moves rounds from the reserve into the magazine. With a magazine of 30, 12 loaded and 10 in
// reserve, 18 are missing but only 10 are taken, which leaves 22 loaded and 0 in reserve.
// Repeating the call straight away moves nothing, since the magazine is full or the reserve is
// empty.
void Character::WeaponReloadCompleted() {
    Weapon* w = currentWeapon.Get();
    if (!w) return;
    const int32_t missing = w->magazineSize - w->currentProjectile;
    if (missing < 1) return;
    const int32_t taken = std::max(0, std::min(missing, w->totalProjectile));
    w->totalProjectile = std::max(0, w->totalProjectile - missing);
    w->currentProjectile += taken;
    UpdateAmmoDisplay();
}

// ---- Grenades ----

void Character::UpdateGrenadeCounter() {
    const ArtilleryProjectile* g = currentGrenade.Get();
    // An empty grenade slot counts as 0, which also brings up the button for getting more.
    const int32_t count = g ? g->count : 0;
    SetText(grenadeCounter, std::to_string(count));
    if (IDayProgress* day = levelController()) day->SetGetMoreGrenadeButtonVisible(count <= 0);
}

void Character::ArmGrenade() {
    ArtilleryProjectile* g = currentGrenade.Get();
    if (!g) return;
    // Artillery gets the same object whose count HandleGrenadeInput spends, so what is thrown and
    // what is counted stay one grenade.
    if (Artillery* a = artillery.Get()) a->artilleryProjectile.Reset(g);
    UpdateGrenadeCounter();
}

// ---- Pick-ups, coins, experience ----

void Character::ApplyPickedItem(const PickedItems& item) {
    if (IsDead()) return;
    const float raw = item.effectValue;
    // A NaN or infinite value cannot be converted to an integer, so it becomes 0 and is turned
    // away by the next check.
    const int32_t v = std::isfinite(raw) ? engine::TruncToInt(raw) : 0;
    if (v <= 0) return;  // nothing here takes rounds or health away
    auto refill = [&](Weapon* w) {
        if (!w) return;
        // Ammo is granted in magazines: a value of 2 with a magazine of 30 adds 60 to the reserve
        // and leaves the loaded rounds alone. The product is taken in 64 bits and the total is
        // capped at the int32 limit.
        const int64_t added = static_cast<int64_t>(v) * std::max(0, w->magazineSize);
        w->totalProjectile = SaturatedInt32(static_cast<int64_t>(w->totalProjectile) + added);
        UpdateAmmoDisplay();
    };
    switch (item.itemsEffect) {
        case ItemEffect::PrimaryAmmo: refill(primaryWeapon.Get()); break;
        case ItemEffect::SecondaryAmmo: refill(secondaryWeapon.Get()); break;
        case ItemEffect::Heal:
            // Healing stops at the maximum: 90 + 25 with a maximum of 100 gives 100.
            health = SaturatedInt32(std::min<int64_t>(static_cast<int64_t>(health) + v, maxHealth));
            UpdateHealthBar();
            break;
        case ItemEffect::Speed: break;
    }
}

void Character::ShowCoins() { SetText(coins, std::to_string(coinTally_)); }

void Character::AddCoins(int64_t amount) {
    // A negative amount lowers the tally, but not below 0: 50 with -80 ends at 0. Only this tally
    // changes; the player data it was read from is not written.
    coinTally_ = std::max<int64_t>(0, SaturatedAdd(coinTally_, amount));
    ShowCoins();
}

void Character::AddLevelProgress(int64_t amount) {
    // Saturates twice, once for the 64-bit sum and once for the narrower field, so a huge amount
    // stops at the limit instead of wrapping to a negative number.
    currentLevelProgress = SaturatedInt32(SaturatedAdd(currentLevelProgress, amount));
    SetText(experience, std::to_string(currentLevelProgress));
}

void Character::UpdateHealthBar() {
    // Clamps the stored health and not just the drawn value. The inner max keeps the upper bound
    // from dropping below the lower one, which std::clamp does not permit.
    health = std::clamp(health, 0, std::max(0, maxHealth));
    if (engine::Slider* s = characterHealth.Get()) {
        s->SetMaxValue(static_cast<float>(maxHealth));
        s->SetValue(static_cast<float>(health));
    }
}

// ---- Per frame ----

void Character::Update() {
    MovementController* m = movementController.Get();
    if (m && !m->IsDead()) {
        // The order is part of the logic: the reload step may raise aim and the grenade step may
        // clear it, so both come before HandleAimInput, which reads the flag in the same frame.
        HandleReloadInput();
        HandleFireInput();
        HandleGrenadeInput();
        HandleAimInput(input ? input->aim : false);
        HandleSwitchWeaponInput();
        HandleKnifeInput();
        UpdateCameraFocus();
    }
    // The hands are pulled to the weapon's points only in the aim state. This sits outside the
    // dead check so the weights are still updated after death.
    if (engine::FullBodyIK* body = fullBodyIK.Get()) {
        const float w = (m && m->IsInAimState()) ? 1.0f : 0.0f;
        body->leftHandEffector.positionWeight = w;
        body->leftHandEffector.rotationWeight = w;
        body->rightHandEffector.positionWeight = w;
    }
}

void Character::HandleReloadInput() {
    PlayerInputs* in = input.Get();
    MovementController* m = movementController.Get();
    if (!in || !in->reload || !m) return;
    // Consumed before the checks, so a reload that is not possible now is dropped instead of being
    // tried again every frame.
    in->reload = false;
    Weapon* w = currentWeapon.Get();
    if (!w) return;
    const bool reloadable = w->totalProjectile > 0 && w->currentProjectile != w->magazineSize;
    if (!reloadable) return;
    if (m->IsAiming()) {
        // For the shotgun the request is a toggle: the first starts the loading loop, and another
        // during the loop breaks it off, with the firing pin sound following after kPumpDelay.
        if (IsShotgun()) {
            if (m->IsInsertingBullet()) {
                m->SetInsertBullet(false);
                Quellmarch::GameUtils::Delay(this, [this] {
                    if (Weapon* cw = currentWeapon.Get()) cw->PlayFiringPinSound();
                }, kPumpDelay);
            } else {
                // Aim IK stays off while shells go in; ShotgunReloaded turns it on again if the
                // character is still aiming.
                SetAimIK(false);
                m->SetInsertBullet(true);
            }
        } else if (!m->IsReloading()) {
            m->TriggerReload(true);
        }
    } else {
        // Reloading starts only while aiming, so this raises aim and repeats the request after
        // kReloadFromAimDelay. The second pass then finds IsAiming true and takes the branch
        // above.
        in->aim = true;
        Quellmarch::GameUtils::Delay(this, [this] {
            if (PlayerInputs* i = input.Get()) i->reload = true;
        }, kReloadFromAimDelay);
    }
}

void Character::HandleFireInput() {
    PlayerInputs* in = input.Get();
    MovementController* m = movementController.Get();
    Weapon* w = currentWeapon.Get();
    if (!in || !m || !w) return;
    // Returning here leaves the fire flag as it is, so a shot asked for during a reload, switch or
    // bolt movement can still come once that is over.
    if (!aimIK || !aimIK->enabled() || m->IsReloading() || m->IsSwitchingWeapon() || m->IsShotgunBolt()) return;
    if (in->fire && IsShotgun() && w->currentProjectile > 0) {
        m->TriggerShotgunBolt(true);
        w->PlayFiringPinSound();
    }
    // The flag is passed on when it is false as well, so the weapon learns of the release. If
    // SetTrigger returns false, fire is cleared and stays so until something raises it again.
    if (!w->SetTrigger(in->fire)) in->fire = false;
}

void Character::HandleGrenadeInput() {
    PlayerInputs* in = input.Get();
    MovementController* m = movementController.Get();
    if (!in || !m) return;
    ArtilleryProjectile* g = currentGrenade.Get();
    if (in->grenade) {
        in->grenade = false;
        if (!g || g->count <= 0) return;
        // The request toggles the mode. Entering it has to clear aim, because HandleAimInput runs
        // later in the same frame and leaves grenade mode whenever aim is set.
        m->SetGrenadeMode(!m->IsGrenadeMode());
        if (m->IsGrenadeMode()) in->aim = false;
        if (engine::LookAtIK* look = lookAtIK.Get()) look->SetEnabled(m->IsGrenadeMode());
    }
    if (in->throwGrenade) {
        // While an earlier grenade is in flight, neither branch clears the flag, so the throw
        // waits and is tried again on later frames.
        Artillery* a = artillery.Get();
        if (!m->IsGrenadeMode() || !g || g->count <= 0 || !a) {
            in->throwGrenade = false;  // a throw only comes from grenade mode with a grenade in hand
        } else if (!a->IsGrenadeInFlight()) {
            // The count drops only when Launch succeeds, so 3 becomes 2 for a throw that really
            // left the hand.
            if (a->Launch()) {
                g->count -= 1;
                UpdateGrenadeCounter();
                m->TriggerThrowGrenade(true);
                m->SetGrenadeMode(false);
                if (engine::LookAtIK* look = lookAtIK.Get()) look->SetEnabled(false);
            }
            // Out of reach: nothing thrown and nothing spent.
            in->throwGrenade = false;
        }
    }
    // Read only now because both requests above can change the mode.
    const bool mode = m->IsGrenadeMode();
    if (mode && !cameraFocus) {
        if (engine::LookAtIK* look = lookAtIK.Get()) look->SetEnabled(true);
        if (virtualCamera) EaseFraming(7.0f, {0.5f, 2.5f});
    }
    // Comparing with what was last shown also catches changes made elsewhere: when aiming or a
    // knife attack ends the mode, the panels go on the next pass.
    if (mode != grenadeShown_) ShowGrenadeMode(mode);
}

void Character::ShowGrenadeMode(bool mode) {
    // Recorded before the artillery check, so that HandleGrenadeInput does not repeat this call
    // every frame when there is no artillery.
    grenadeShown_ = mode;
    Show(throwGrenadeBackground, mode);
    Show(grenadeBackground, mode);
    Show(grenade, mode);
    Artillery* a = artillery.Get();
    if (!a) return;
    a->SetAiming(mode);
    // The target's mark shows only where a grenade can go now.
    if (engine::GameObject* mark = a->projectileTarget() ? a->projectileTarget()->mark() : nullptr)
        for (engine::Renderer* r : mark->GetComponents<engine::Renderer>()) r->SetEnabled(mode);
    // The last drawn arc must not linger once the mode is left.
    if (!mode)
        if (TrajectorySimulation* t = a->trajectory())
            if (engine::LineRenderer* line = t->sightLine()) line->SetPositionCount(0);
}

void Character::HandleAimInput(bool aim) {
    MovementController* m = movementController.Get();
    // A change of aim waits out a weapon switch. It is not lost, since the input flag is read
    // afresh on each frame.
    if (!m || m->IsSwitchingWeapon()) return;
    if (aim) m->SetGrenadeMode(false);
    // Acts only on a change, so one delayed solver update is queued per change. Raising aim waits
    // for kAimIKDelay; lowering it passes a delay of 0.
    if (m->IsAiming() != aim) {
        // The solver follows the aim of the moment it runs, not of the request.
        Quellmarch::GameUtils::Delay(this, [this] { SetAimIK(IsAiming()); }, aim ? kAimIKDelay : 0.0f);
        m->SetAim(aim);
        // Any change of aim also breaks off a running shell loop.
        m->SetInsertBullet(false);
    }
    // Grenade mode and a camera focus ease the framing towards targets of their own; easing here
    // as well would pull against them in the same frame.
    if (virtualCamera && !m->IsGrenadeMode() && !cameraFocus) {
        const bool aiming = m->IsAiming();
        EaseFraming(aiming ? 1.0f : 5.0f, {aiming ? 0.3f : 0.5f, aiming ? 0.4f : 1.0f});
    }
}

// Covers a tenth of the remaining way per call: a distance of 5 heading for 1 becomes 4.6, then
// 4.24. The eased values are kept in members, so the next call continues from there even when its
// target differs.
void Character::EaseFraming(float distance, const engine::Vec2& shoulder) {
    cameraDistance += (distance - cameraDistance) * kFramingEase;
    shoulderOffset.x += (shoulder.x - shoulderOffset.x) * kFramingEase;
    shoulderOffset.y += (shoulder.y - shoulderOffset.y) * kFramingEase;
    if (engine::FollowCamera* cam = virtualCamera.Get()) {
        cam->framing.cameraDistance = cameraDistance;
        cam->framing.shoulderOffset = shoulderOffset;
    }
}

void Character::HandleSwitchWeaponInput() {
    PlayerInputs* in = input.Get();
    MovementController* m = movementController.Get();
    if (!in || !m) return;
    // Switching needs two firearms; a lone one keeps the requests from piling up.
    const bool two = primaryWeapon && secondaryWeapon;
    if (in->switchWeapon) {
        in->switchWeapon = false;
        // Only the animation is started here; SwitchWeapon does the swap when its event arrives.
        if (two) {
            m->SetGrenadeMode(false);
            m->TriggerSwitchWeapon(true);
        }
    }
    if (!two) {
        in->PrimeryWeapone = false;
        in->SecondaryWeapon = false;
        return;
    }
    if (in->PrimeryWeapone && currentWeapon.Get() != primaryWeapon.Get()) {
        in->PrimeryWeapone = false;
        m->TriggerSwitchWeapon(true);
        // Leaves a secondary request for a later frame, so the two slot requests cannot both start
        // a switch in one pass.
        return;
    }
    if (in->SecondaryWeapon && currentWeapon.Get() != secondaryWeapon.Get()) {
        in->SecondaryWeapon = false;
        m->TriggerSwitchWeapon(true);
    }
}

void Character::HandleKnifeInput() {
    PlayerInputs* in = input.Get();
    MovementController* m = movementController.Get();
    if (!in || !m) return;
    // A knife request made during a jump, a shot or a switch is dropped and not queued, because
    // the flag is cleared below whatever the outcome.
    if (in->KnifeAttack && currentMeleeWeapon && !in->jump && !in->fire && !m->IsKnifeAttacking() &&
        !m->IsSwitchingWeapon()) {
        m->TriggerKnifeAttack(true);
        m->SetGrenadeMode(false);
    }
    in->KnifeAttack = false;
}

void Character::UpdateCameraFocus() {
    engine::FollowCamera* cam = virtualCamera.Get();
    if (!cam) return;
    engine::GameObject* focus = cameraFocus.Get();
    // A focus object takes the camera over through its child named Camera, while the distance
    // eases to 0. Once the focus is gone, the camera follows the movement controller's target
    // again and the aim framing eases back.
    if (focus) {
        if (engine::Transform* c = focus->transform().Find("Camera")) cam->SetFollow(c);
        EaseFraming(0.0f, {0.0f, 0.5f});
    } else if (movementController && movementController->cameraTarget) {
        cam->SetFollow(&movementController->cameraTarget->transform());
    }
}

// ---- Animation events ----

void Character::WeaponFiringPin() {
    if (Weapon* w = currentWeapon.Get()) w->PlayFiringPinSound();
}

// The event's integer selects the step: 1 attaches the magazine, 0 drops it, and other values do
// nothing. The shotgun is skipped, as it loads single rounds.
void Character::WeaponDropMagazine(int value) {
    Weapon* w = currentWeapon.Get();
    if (!w || IsShotgun()) return;
    if (value == 1) w->AttachMagazine(true);
    else if (value == 0) w->DropMagazine();
}

void Character::WeaponPickMagazine() {
    Weapon* w = currentWeapon.Get();
    if (w && !IsShotgun()) w->TakeMagazineInHand();
}

void Character::WeaponReloadFinished() {
    Weapon* w = currentWeapon.Get();
    if (!w) return;
    w->AttachMagazine(false);
    WeaponReloadCompleted();
}

// The event carries its state but not its layer, so the layer is found by comparing full path ids.
// The next state is checked too, because an event can come from a state that is still blending in.
// The first match wins, and -1 means none.
int Character::FindStateLayer(const engine::AnimationEvent& event) const {
    engine::Animator* a = GetComponent<engine::Animator>();
    if (!a) return -1;
    const int target = event.animatorStateInfo.fullPathId;
    for (int layer = 0; layer < a->layerCount(); ++layer) {
        if (a->GetCurrentStateInfo(layer).fullPathId == target) return layer;
        engine::AnimatorStateInfo next = a->GetNextStateInfo(layer);
        if (next.valid() && next.fullPathId == target) return layer;
    }
    return -1;
}

void Character::InsertBullet(const engine::AnimationEvent& event) {
    // Events from other layers are ignored, so a clip that plays on two layers does not load two
    // rounds for one motion.
    if (FindStateLayer(event) != static_cast<int>(PlayerLayer::arms)) return;
    Weapon* w = currentWeapon.Get();
    MovementController* m = movementController.Get();
    if (!w || w->currentProjectile >= w->magazineSize) return;
    if (w->totalProjectile <= 0) {
        // Nothing left to load: stop the loop rather than make rounds from nothing.
        if (m) m->SetInsertBullet(false);
        return;
    }
    w->PlayNewMagazineSound();
    // One event moves one round. With 2 of 6 loaded and 3 in reserve, three events end at 5 loaded
    // and 0 in reserve, and the third one stops the loop.
    w->totalProjectile -= 1;
    w->currentProjectile += 1;
    if (w->totalProjectile <= 0 || w->currentProjectile >= w->magazineSize) {
        if (m) m->SetInsertBullet(false);
        Quellmarch::GameUtils::Delay(this, [this] {
            if (Weapon* cw = currentWeapon.Get()) cw->PlayFiringPinSound();
        }, kPumpDelay);
    }
    UpdateAmmoDisplay();
}

void Character::ShotgunReloaded() {
    // Undoes the switch-off made when loading began, but only if the character is still aiming.
    if (IsAiming()) SetAimIK(true);
}

void Character::ColorSlot(bool primaryActive) {
    auto paint = [](const engine::Handle<engine::Image>& i, const engine::Handle<engine::Text>& n,
                    const engine::Handle<engine::Text>& c, const engine::Color& colour) {
        if (engine::Image* x = i.Get()) x->color = colour;
        if (engine::Text* x = n.Get()) x->color = colour;
        if (engine::Text* x = c.Get()) x->color = colour;
    };
    paint(primaryWeaponImage, primaryWeaponName, primaryWeaponProjectileCounter,
          primaryActive ? kActiveSlotColor : kInactiveSlotColor);
    paint(secondaryWeaponImage, secondaryWeaponName, secondaryWeaponProjectileCounter,
          primaryActive ? kInactiveSlotColor : kActiveSlotColor);
}

void Character::SwitchWeapon() {
    // Checked again because the event arrives some time after the request that started the
    // animation.
    if (!primaryWeapon || !secondaryWeapon) return;
    if (currentWeapon.Get() == primaryWeapon.Get()) {
        currentWeapon = secondaryWeapon;
        primaryWeapon->HideCrosshair();
        Show(secondaryWeaponBackground, true);
        Show(primaryWeaponBackground, false);
        ColorSlot(false);
    } else {
        currentWeapon = primaryWeapon;
        secondaryWeapon->HideCrosshair();
        Show(primaryWeaponBackground, true);
        Show(secondaryWeaponBackground, false);
        ColorSlot(true);
    }
    // Comes last because it shows and retargets whatever currentWeapon points to by now.
    EquipCurrentWeapon();
}

// A value of 0 turns aim IK off at once. Any other value brings it back after kSwitchAimDelay, and
// only if the character is aiming at that later moment.
void Character::SwitchingWeapon(int value) {
    if (value == 0) {
        SetAimIK(false);
        return;
    }
    Quellmarch::GameUtils::Delay(this, [this] { SetAimIK(IsAiming()); }, kSwitchAimDelay);
}

void Character::GetKnife() {
    MeleeWeapon* knife = currentMeleeWeapon.Get();
    if (!knife) return;
    // Aim IK goes off before the firearm that it aims with is hidden. The holster is hidden too,
    // so the knife is not seen in the hand and on the body at once.
    SetAimIK(false);
    if (Weapon* w = currentWeapon.Get()) w->gameObject()->SetActive(false);
    knife->gameObject()->SetActive(true);
    if (engine::GameObject* h = MeleeHolster(knife->name)) h->SetActive(false);
}

void Character::PutKnife() {
    MeleeWeapon* knife = currentMeleeWeapon.Get();
    if (!knife) return;
    knife->gameObject()->SetActive(false);
    if (Weapon* w = currentWeapon.Get()) w->gameObject()->SetActive(true);
    // Follows the aim state of this moment rather than the one before the attack, as the player
    // may have changed it meanwhile.
    SetAimIK(IsAiming());
    if (engine::GameObject* h = MeleeHolster(knife->name)) h->SetActive(true);
}

void Character::KnifeAttack() {
    MeleeWeapon* knife = currentMeleeWeapon.Get();
    auto* cc = GetComponent<engine::CharacterController>();
    if (!knife || !cc) return;
    // The knife's own values are the fallback. A definition replaces them with whole numbers, so a
    // range of 2.8 counts as 2.
    float damage = knife->damage;
    float reach = knife->range;
    const Quellmarch::EquipmentScriptable* defs = GetEquipment();
    if (const Quellmarch::MeleeWeaponData* def = defs ? defs->FindMeleeWeapon(knife->name) : nullptr) {
        damage = static_cast<float>(engine::TruncToInt(def->damage.GetValue(world(), *def)));
        reach = static_cast<float>(engine::TruncToInt(def->range.GetValue(world(), *def)));
        // Stored on the knife before the strikes, as CreateBleedingEffect is called on it for each
        // target below.
        knife->bleedingDamage = engine::TruncToInt(def->bleedEffect.GetValue(world(), *def));
    }
    if (!std::isfinite(reach) || reach <= 0.0f) return;
    // The sphere sits one unit ahead of the controller's centre, so a reach of 2 covers from 1
    // unit behind that centre to 3 units in front of it.
    const engine::Vec3 centre = transform().position() + cc->center() + transform().forward();
    const int enemy = world().layers().NameToLayer(kEnemyLayer);
    // An unknown layer gives a negative index, and shifting by a negative amount is undefined.
    if (enemy < 0) return;
    std::vector<engine::Collider*> hits =
        engine::PhysicsWorld::Of(world()).OverlapSphere(centre, reach, 1u << enemy);
    // An enemy can own several colliders. Reducing the hits to their root objects means it is
    // struck once per attack and not once per collider.
    std::vector<engine::GameObject*> struck;
    for (engine::Collider* c : hits) {
        engine::GameObject* root = c->gameObject()->root();
        if (std::find(struck.begin(), struck.end(), root) != struck.end()) continue;
        IKnifeTarget* target = root->GetComponent<IKnifeTarget>();
        if (!target || target->IsDead()) continue;
        struck.push_back(root);
    }
    for (engine::GameObject* root : struck) {
        // KnockBack may remove the target. The handle, taken beforehand, shows whether the object
        // is still there before its transform and components are used again.
        engine::Handle<engine::GameObject> held(root);
        IKnifeTarget* target = root->GetComponent<IKnifeTarget>();
        if (!target) continue;
        target->KnockBack(damage);
        if (!held) continue;
        if (knife->impact) {
            engine::Vec3 at = root->transform().position();
            // An upright enemy gets the effect one unit above its position; for a crawling one the
            // position itself is used.
            if (!target->IsCrawling()) at.y += 1.0f;
            // The turn leads from the player's forward direction to the enemy's: none when both
            // face the same way, a half turn when they face each other.
            engine::Quat turn = engine::FromToRotation(transform().forward(), root->transform().forward());
            if (engine::GameObject* fx = world().Instantiate(knife->impact, at, turn)) world().Destroy(fx, kImpactLife);
        }
        if (auto* d = root->GetComponent<IDamageable>()) d->ApplyEffect(knife->CreateBleedingEffect());
    }
}

}  // namespace Character_Controller
