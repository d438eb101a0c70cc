#include <gtest/gtest.h>

#include <memory>

#include "WeaponTestKit.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileScript.h"
#include "data/EquipmentScriptable.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "support/LogCapture.h"
#include "engine/ui/Crosshair.h"

using namespace weapon_tests;
using Character_Controller::ProjectileScript;
using Character_Controller::Weapon;

namespace {

constexpr float kDt = 1.0f / 32.0f;  // exact in binary, so shot times land on whole frames

// Sets only the current value; the rest of the track keeps its defaults.
Quellmarch::UpdateData Track(float value) {
    Quellmarch::UpdateData t;
    t.value = value;
    return t;
}

// Definitions are found by weapon name, so these strings must match the names the tests give their
// weapons.
std::shared_ptr<Quellmarch::EquipmentScriptable> Equipment() {
    auto e = std::make_shared<Quellmarch::EquipmentScriptable>();
    auto add = [&](const char* name, float damage, float magazine, float total) {
        Quellmarch::WeaponData w;
        w._name = name;
        w.damage = Track(damage);
        w.magazineSize = Track(magazine);
        w.totalBullets = Track(total);
        e->weapons.push_back(w);
    };
    // The damage has a fraction on purpose: the weapon holds whole numbers, and 20.7 has to become
    // 20.
    add("Assault Rifle", 20.7f, 30.0f, 90.0f);
    add("Shotgun", 100.0f, 6.0f, 24.0f);
    return e;
}

// A firearm in the hands of a stand-in player who aims at a highlighted target.
struct Range {
    FightWorld f;
    StandInPlayer* player = nullptr;
    Weapon* weapon = nullptr;
    StandInZombie* target = nullptr;
    // Raised once for each projectile made, so a volley of eight pellets counts as eight.
    int bullets = 0;

    // Wires up everything a shot needs, so a test can step at once and expect fire. The weapon's
    // fields are set inside the build, then weapon and player are linked in both directions and
    // the target is highlighted last.
    explicit Range(const char* name = "Assault Rifle", bool autoFire = true, float fireRate = 0.125f) {
        engine::GameObject* p = f.world.CreateObject("Player");
        player = p->AddComponent<StandInPlayer>();
        engine::GameObject* firearm = f.world.CreateObject(name, &p->transform());
        engine::GameObject* spawn = f.world.CreateObject("ProjectileSpawnPosition", &firearm->transform());
        f.world.BeginBuild();
        weapon = firearm->AddComponent<Weapon>();
        weapon->name = name;
        weapon->autoFire = autoFire;
        weapon->fireRate = fireRate;
        weapon->projectileSpawnPosition.Reset(spawn);
        // An empty list has no definition for any name, so the weapon keeps the values it has.
        weapon->equipment = std::make_shared<Quellmarch::EquipmentScriptable>();
        // The factory captures this Range by pointer, so a Range must stay where it was built; a
        // copy would go on counting in the old one.
        weapon->projectile = [this](engine::World& w) {
            ++bullets;
            engine::GameObject* b = w.CreateObject("Bullet");
            b->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            return b;
        };
        f.world.EndBuild();
        weapon->SetCharacter(player);
        player->weapon.Reset(weapon);
        target = f.Zombie(Vec3(0.0f, 0.0f, 50.0f));
        player->SetHighlightedTarget(target);
    }
};

}  // namespace

// The first shot comes at once and the next after a full interval. At 32 frames a second a rate of
// 0.25 is 8 frames, so shots fall on 1, 9, 17 and 25; a rate of 1 gives shots on 1 and 33.
TEST(Weapon, FiresAtItsRateWhileAimingAtATarget) {
    struct Case { float fireRate; int frames; int shots; };
    // Shots at frames 1, 5, 9, ... for a rate of four frames.
    for (auto c : {Case{0.125f, 32, 8}, Case{0.125f, 1, 1}, Case{0.25f, 32, 4}, Case{1.0f, 64, 2}}) {
        Range r("Assault Rifle", true, c.fireRate);
        // Keeps the magazine from limiting the count, so only the rate decides.
        r.weapon->infinityProjectile = true;
        r.f.Steps(c.frames, kDt);
        EXPECT_EQ(r.bullets, c.shots) << "rate " << c.fireRate << " frames " << c.frames;
    }
}

// Each case spoils one condition and leaves the others met, so a failure points to the condition
// that was ignored.
TEST(Weapon, ShotsWaitForAimTargetAndTheHandsBeingFree) {
    struct Case { const char* what; bool aiming; bool reloading; bool switching; bool target; };
    for (auto c : {Case{"not aiming", false, false, false, true}, Case{"reloading", true, true, false, true},
                   Case{"switching", true, false, true, true}, Case{"no target", true, false, false, false}}) {
        Range r;
        r.player->aiming = c.aiming;
        r.player->reloading = c.reloading;
        r.player->switching = c.switching;
        if (!c.target) r.player->SetHighlightedTarget(nullptr);
        r.f.Steps(16, kDt);
        EXPECT_EQ(r.bullets, 0) << c.what;
        // A shot that is held back must not use up a round either.
        EXPECT_EQ(r.weapon->currentProjectile, 30) << c.what;
    }
}

TEST(Weapon, ADestroyedTargetStopsTheFire) {
    Range r;
    r.f.Steps(2, kDt);
    const int before = r.bullets;
    // The player still has this zombie highlighted when it is destroyed, so the weapon must notice
    // that the target is gone. The 16 frames that follow would otherwise allow further shots.
    r.f.world.Destroy(r.target->gameObject());
    r.f.Steps(16, kDt);
    EXPECT_EQ(r.bullets, before);
}

// The first shot uses up the request. Automatic fire at the same rate would give eight shots in
// these 32 frames.
TEST(Weapon, SemiAutomaticFiresOncePerRequest) {
    Range r("Pistol", false, 0.125f);
    r.f.Steps(32, kDt);
    EXPECT_EQ(r.bullets, 1);
    r.player->fireRequest = true;  // a new request
    r.f.Steps(32, kDt);
    EXPECT_EQ(r.bullets, 2);
}

// The reload is requested by the attempt that finds the magazine empty, not by the shot that
// empties it.
TEST(Weapon, EmptyMagazineClicksAndAsksForAReloadOnlyWithReserve) {
    struct Case { int32_t reserve; bool autoReload; int requests; };
    for (auto c : {Case{10, true, 1}, Case{0, true, 0}, Case{10, false, 0}}) {
        Range r;
        // One round is left: frame 1 fires it, and at four frames per shot the next attempt falls
        // on frame 5, the last one stepped here.
        r.weapon->currentProjectile = 1;
        r.weapon->totalProjectile = c.reserve;
        r.weapon->autoRelead = c.autoReload;
        r.f.Steps(1, kDt);
        EXPECT_EQ(r.bullets, 1);
        EXPECT_EQ(r.weapon->currentProjectile, 0);
        r.f.Steps(4, kDt);  // the next attempt finds the magazine empty
        EXPECT_EQ(r.bullets, 1);
        // Nothing is asked for when the reserve is 0 or automatic reloading is off.
        EXPECT_EQ(r.player->reloadRequests, c.requests) << "reserve " << c.reserve;
    }
}

// The knife puts the firearm away while the arms may still play its closing
// or bolt clip, whose firing-pin event then reaches the hidden gun: it makes
// no sound, and nothing complains of it.
TEST(Weapon, APutAwayFirearmIsSilent) {
    engine::World world(5);
    engine::GameObject* firearm = world.CreateObject("Shotgun");
    world.BeginBuild();
    auto* source = firearm->AddComponent<engine::AudioSource>();
    // Keeps the source quiet at the start, so isPlaying shows only what the weapon's own calls
    // did.
    source->playOnStart = false;
    auto* weapon = firearm->AddComponent<Weapon>();
    weapon->name = "Shotgun";
    weapon->equipment = std::make_shared<Quellmarch::EquipmentScriptable>();
    weapon->firingPinSound = engine::MakeAudioClip("shotgun_fire", 0.5f);
    weapon->putNewMagazineSound = engine::MakeAudioClip("shotgun_shell_insert", 0.5f);
    world.EndBuild();
    world.Step(1.0f / 60.0f);
    // Created after the setup, so the count covers only messages from the calls made while the
    // firearm is hidden.
    qmtest::LogCapture log(engine::LogLevel::Warning);
    firearm->SetActive(false);
    weapon->PlayFiringPinSound();
    weapon->PlayNewMagazineSound();
    firearm->SetActive(true);
    // Read once the firearm is active again: the sounds were dropped, not held back until it
    // returned.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("disabled audio source"), 0) << log.All();
    weapon->PlayFiringPinSound();
    EXPECT_TRUE(source->isPlaying()) << "in hand, it sounds";
}

// A matching definition replaces damage, magazine size and reserve and fills the magazine. An
// unknown name leaves all of them alone, the 2 loaded rounds included.
TEST(Weapon, ApplyWeaponDataTakesTheTracksOfItsDefinition) {
    struct Case { const char* name; int32_t pellets; int32_t damage; int32_t magazine; int32_t reserve; };
    for (auto c : {Case{"Assault Rifle", 8, 20, 30, 90},
                   Case{"Shotgun", 8, 12, 6, 24},   // 100 over 8 pellets: the remainder is lost
                   Case{"Shotgun", 0, 100, 6, 24},  // no pellets authored: one takes the volley
                   Case{"Unknown", 8, 7, 5, 11}}) {  // no definition: the authored values stay
        Range r(c.name);
        r.weapon->equipment = Equipment();
        // The rifle is given 8 pellets too, yet keeps its full 20 damage, so the division applies
        // to the shotgun alone. There, 100 over 8 pellets is 12 each, and a full volley deals 96.
        r.weapon->shotgunSpreadBullets = c.pellets;
        r.weapon->fireDamage = 7;
        r.weapon->magazineSize = 5;
        r.weapon->currentProjectile = 2;
        r.weapon->totalProjectile = 11;
        // Compared as a difference, since the setup may already have shown the ammunition.
        const int displays = r.player->ammoDisplays;
        r.weapon->ApplyWeaponData();
        EXPECT_EQ(r.weapon->fireDamage, c.damage) << c.name << " pellets " << c.pellets;
        EXPECT_EQ(r.weapon->magazineSize, c.magazine) << c.name;
        EXPECT_EQ(r.weapon->totalProjectile, c.reserve) << c.name;
        // Converted to std::string because comparing two plain character pointers would compare
        // addresses and not text.
        EXPECT_EQ(r.weapon->currentProjectile, c.name == std::string("Unknown") ? 2 : c.magazine) << c.name;
        // The display is refreshed once per call, even when no definition was found.
        EXPECT_EQ(r.player->ammoDisplays, displays + 1);
    }
}

// The magazine counts shells, not pellets: it drops from 6 to 5 whether eight bullets leave or
// one. A pellet count of 0 still fires a single bullet.
TEST(Weapon, ShotgunVolleySpendsOneShellForAllItsPellets) {
    struct Case { int32_t pellets; int bullets; };
    for (auto c : {Case{8, 8}, Case{0, 1}}) {
        Range r("Shotgun");
        r.weapon->shotgunSpreadBullets = c.pellets;
        r.weapon->currentProjectile = 6;
        r.f.Steps(1, kDt);
        EXPECT_EQ(r.bullets, c.bullets);
        EXPECT_EQ(r.weapon->currentProjectile, 5);
    }
}

// Wired by hand and not through Range, because the test needs a handle on the bullet and then
// destroys the player.
TEST(Weapon, BulletCarriesTheWeaponsDamageNameAndMaskFromTheShot) {
    FightWorld f;
    engine::GameObject* p = f.world.CreateObject("Player");
    auto* player = p->AddComponent<StandInPlayer>();
    // The firearm is a child of the player, so it goes when the player is destroyed below.
    engine::GameObject* firearm = f.world.CreateObject("Revolver", &p->transform());
    engine::GameObject* spawn = f.world.CreateObject("Spawn", &firearm->transform());
    engine::Handle<engine::GameObject> fired;
    f.world.BeginBuild();
    auto* weapon = firearm->AddComponent<Weapon>();
    weapon->name = "Revolver";
    weapon->fireDamage = 45;
    weapon->hitForce = 3.0f;
    weapon->aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
    weapon->projectileSpawnPosition.Reset(spawn);
    weapon->equipment = std::make_shared<Quellmarch::EquipmentScriptable>();
    weapon->projectile = [&](engine::World& w) {
        engine::GameObject* b = w.CreateObject("Bullet");
        b->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        b->AddComponent<ProjectileScript>();
        fired.Reset(b);
        return b;
    };
    f.world.EndBuild();
    player->weapon.Reset(weapon);
    player->SetHighlightedTarget(f.Zombie(Vec3(0.0f, 0.0f, 80.0f)));
    f.world.Step(kDt);
    // Separates a shot that was never fired from a bullet lost later.
    ASSERT_TRUE(fired);
    // The shooter goes; what the bullet knows stays with it.
    f.world.Destroy(p);
    f.world.Step(kDt);
    ASSERT_TRUE(fired);
    auto* bullet = fired->GetComponent<ProjectileScript>();
    // Compared with literal values, since the weapon that supplied them is no longer there to
    // read.
    EXPECT_EQ(bullet->weapon.name, "Revolver");
    EXPECT_EQ(bullet->weapon.fireDamage, 45);
    EXPECT_EQ(bullet->hitLayerMask, Character_Controller::CombatLayers::kPlayerAimMask);
    EXPECT_EQ(bullet->hitForce, 3.0f);
}

// The marker and the highlight are decided separately. A zombie at 1.0 is nearer than the minimum
// of 1.5, so the marker goes past it to the next hit or to the far plane at 100, yet it is still
// highlighted if nothing lies behind it. A dead zombie stops the marker at 5.75 but is not
// highlighted. With both beyond the minimum, the nearer one takes marker and highlight.
TEST(Weapon, AimPointIgnoresHitsNearerThanTheMinimumWhileTheyMayStillBeHighlighted) {
    struct Case { const char* what; float nearAt; float farAt; bool farDead; int highlighted; float aimZ; };
    // highlighted: 0 none, 1 near, 2 far; aimZ 0 means the far point of the camera.
    for (auto c : {Case{"near only", 1.0f, 0.0f, false, 1, 0.0f}, Case{"near and far", 1.0f, 6.0f, false, 2, 5.75f},
                   Case{"far only", 0.0f, 6.0f, false, 2, 5.75f}, Case{"far one dead", 0.0f, 6.0f, true, 0, 5.75f},
                   Case{"both beyond the minimum", 2.5f, 6.0f, false, 1, 2.25f}}) {
        FightWorld f;
        engine::GameObject* camObject = f.world.CreateObject("Camera");
        auto* camera = camObject->AddComponent<engine::Camera>();
        // This is the marker's expected depth when no hit counts.
        camera->farClipPlane = 100.0f;
        engine::GameObject* p = f.world.CreateObject("Player");
        auto* player = p->AddComponent<StandInPlayer>();
        player->camera.Reset(camera);
        player->aimMarker.Reset(f.world.CreateObject("AimMarker"));
        // No shot is requested, so only aiming is under test.
        player->fireRequest = false;
        engine::GameObject* firearm = f.world.CreateObject("Assault Rifle");
        f.world.BeginBuild();
        auto* weapon = firearm->AddComponent<Weapon>();
        weapon->name = "Assault Rifle";
        weapon->aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
        weapon->minimumAimTargetDistance = 1.5f;
        weapon->equipment = std::make_shared<Quellmarch::EquipmentScriptable>();
        weapon->SetCharacter(player);
        f.world.EndBuild();
        // A distance of 0 in the table means that this zombie is not created.
        StandInZombie* nearZ = c.nearAt > 0.0f ? f.Zombie(Vec3(0.0f, 0.0f, c.nearAt)) : nullptr;
        StandInZombie* farZ = c.farAt > 0.0f ? f.Zombie(Vec3(0.0f, 0.0f, c.farAt)) : nullptr;
        if (farZ) farZ->dead = c.farDead;
        f.world.Step(kDt);
        weapon->UpdateAim();
        IHighlightable* expected = c.highlighted == 1 ? nearZ : c.highlighted == 2 ? farZ : nullptr;
        EXPECT_EQ(player->HighlightedTarget(), expected) << c.what;
        const float z = player->aimMarker->transform().position().z;
        EXPECT_NEAR(z, c.aimZ == 0.0f ? 100.0f : c.aimZ, 0.01f) << c.what;
    }
}

// Only the damage and duration come from the knife. The effect must begin with no time spent, and
// it has no radius and is not shareable.
TEST(MeleeWeapon, BleedingLastsItsAuthoredDuration) {
    engine::World world(1);
    auto* knife = world.CreateObject("Knife")->AddComponent<Character_Controller::MeleeWeapon>();
    knife->bleedingDamage = 4;
    knife->bleedingDuration = 3.5f;
    const auto bleeding = knife->CreateBleedingEffect();
    EXPECT_EQ(bleeding.projectileEffect, Character_Controller::ProjectileEffectKind::Bleeding);
    EXPECT_EQ(bleeding.damage, 4);
    EXPECT_EQ(bleeding.effectDuration, 3.5f);
    EXPECT_EQ(bleeding.radius, 0.0f);
    EXPECT_FALSE(bleeding.isShareable);
    EXPECT_EQ(bleeding.effectDurationTimeSpent, 0.0f);
}

TEST(Weapon, CrosshairOpensWhileFiringAndClosesAfterInSteps) {
    Range r;
    auto* crosshair = r.weapon->gameObject()->AddComponent<engine::Crosshair>();
    r.weapon->infinityProjectile = true;
    // Frame one fires and opens the gap from 10 to 11.8, before anything is recorded.
    r.f.world.Step(kDt);
    // Opens by 1.8 a frame from 10 to its bound of 15, drawn at the bound once past it.
    std::vector<int> opening;
    for (int i = 0; i < 4; ++i) {
        r.f.world.Step(kDt);
        opening.push_back(crosshair->gap());
    }
    // The gap is read in whole numbers: 13.6 gives 13, and the next step would be 15.4, which is
    // drawn as the bound of 15.
    EXPECT_EQ(opening, (std::vector<int>{13, 15, 15, 15}));
    r.player->fireRequest = false;
    std::vector<int> closing;
    for (int i = 0; i < 5; ++i) {
        r.f.world.Step(kDt);
        closing.push_back(crosshair->gap());
    }
    // Closing stops at the resting gap of 10 and stays there.
    EXPECT_EQ(closing, (std::vector<int>{13, 11, 10, 10, 10}));
    EXPECT_EQ(r.weapon->currentProjectile, 30) << "shots without using up rounds";
}

// Follows the magazine through a reload in the order drop, take in hand, attach; each call starts
// from the state the one before it left.
TEST(Weapon, MagazineLeavesTheFirearmGoesToTheHandAndBack) {
    Range r;
    engine::GameObject* seat = r.f.world.CreateObject("MagazinePosition", &r.weapon->transform());
    engine::GameObject* hand = r.f.world.CreateObject("LeftHand");
    // Placed away from the origin, so a local position of zero shows that the magazine moved to
    // the hand.
    hand->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    engine::GameObject* magazine = r.f.world.CreateObject("Magazine", &seat->transform());
    auto* body = magazine->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* shape = magazine->AddComponent<engine::BoxCollider>();
    // While seated, the magazine is kinematic and has no active collider, so physics does not act
    // on it.
    shape->SetEnabled(false);
    r.weapon->magazineObject.Reset(magazine);
    r.weapon->magazinePosition.Reset(seat);
    r.weapon->leftHandTarget.Reset(hand);
    r.weapon->DropMagazine();
    // Dropping hands the magazine to physics: the body may move and the collider counts.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(shape->enabled());
    r.weapon->TakeMagazineInHand();
    // Taking it in hand reverses both settings; otherwise the body would go on falling instead of
    // following the hand.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(shape->enabled());
    EXPECT_EQ(magazine->parent(), hand);
    EXPECT_EQ(magazine->transform().localPosition(), Vec3(0.0f));
    r.weapon->AttachMagazine(true);
    EXPECT_EQ(magazine->parent(), seat);
}

// The kick turns the spawn point by 5 degrees about x within the frame of the shot, so it has to
// be read before another step undoes it.
TEST(Weapon, RecoilKicksTheSpawnPointAndReturnsToRest) {
    Range r;
    r.weapon->weaponShootRecoil = Vec3(5.0f, 0.0f, 0.0f);
    r.weapon->infinityProjectile = true;
    r.f.world.Step(kDt);
    // Taken within the frame of the shot, undone over the next.
    EXPECT_NEAR(engine::EulerAngles(r.weapon->projectileSpawnPosition->transform().localRotation()).x, 5.0f, 0.01f);
    // Without a further request no new kick is added, so the eight frames that follow show only
    // the return to rest.
    r.player->fireRequest = false;
    r.f.Steps(8, kDt);
    EXPECT_NEAR(engine::Angle(r.weapon->projectileSpawnPosition->transform().localRotation(), engine::Identity()), 0.0f,
                0.05f);
}
