/*
 * Tests the player character's ammunition, health, tallies, target highlight, shock effect,
 * reloads, grenades, weapon switch, aim and knife. Each test builds its own PlayerWorld, so no
 * weapon or health state is handed from one to the next. Some tests call a Character method and
 * read the result at once. Others set a request flag on the input and step the world, because the
 * work is then spread over frames and driven by the animator's states. Those waits have a time
 * limit, so a state that never comes fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerFixture.h"
#include "combat/player/IKnifeTarget.h"
#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/PickedItems.h"
#include "data/SettingKey.h"
#include "data/SettingsStore.h"
#include "engine/camera/FollowCamera.h"
#include "engine/ik/AimIK.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quellmarch::testing {
namespace {

using Character_Controller::ItemEffect;
using Character_Controller::PickedItems;

TEST(PlayerAmmunition, ReloadRefillsMagazineFromReserve) {
    struct Case { int32_t current, total, wantCurrent, wantTotal; };
    PlayerWorld p;
    auto* w = p.weapon();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->magazineSize, 30);
    // A reload moves the smaller of the free space and the reserve. With 12 loaded and 10 in
    // reserve, all 10 move and give 22 and 0; with 12 and 100, only the 18 that fit move and leave
    // 82. A full magazine or an empty reserve changes nothing.
    for (Case c : {Case{12, 10, 22, 0}, Case{12, 100, 30, 82}, Case{30, 50, 30, 50}, Case{0, 0, 0, 0}, Case{29, 1, 30, 0}}) {
        w->currentProjectile = c.current;
        w->totalProjectile = c.total;
        // The completion is called directly, with no reload clip playing, so this covers the
        // arithmetic alone.
        p.character->WeaponReloadCompleted();
        EXPECT_EQ(w->currentProjectile, c.wantCurrent) << c.current << "+" << c.total;
        EXPECT_EQ(w->totalProjectile, c.wantTotal) << c.current << "+" << c.total;
    }
    w->currentProjectile = 7;
    w->totalProjectile = 40;
    // One call refreshes both the text and the animator's parameter, so the two cannot be read as
    // different counts here.
    p.character->UpdateAmmoDisplay();
    EXPECT_EQ(p.character->weaponProjectileCounter->text, "7 <#767676>/40");
    EXPECT_EQ(p.animator->GetFloat("MagazineProjectiles"), 7.0f);
}

TEST(PlayerAmmunition, PickUpsFillReserveOrHealth) {
    struct Case {
        const char* label;
        ItemEffect effect;
        float value;
        int32_t startHealth;
        int64_t primaryMagazines, secondaryMagazines;  // added to the reserve of 90
        int32_t wantHealth;
    };
    // The effect value counts magazines for ammunition and points for healing. Fractions are cut
    // off, so 1.9 gives one magazine and 25.9 takes 50 health to 75. Negative amounts and an
    // ammunition value that is not a number leave everything unchanged.
    const Case cases[] = {
        {"two primary magazines", ItemEffect::PrimaryAmmo, 2.0f, 100, 2, 0, 100},
        {"secondary truncated", ItemEffect::SecondaryAmmo, 1.9f, 100, 0, 1, 100},
        {"heal truncated", ItemEffect::Heal, 25.9f, 50, 0, 0, 75},
        {"heal capped", ItemEffect::Heal, 25.0f, 90, 0, 0, 100},
        {"heal at full", ItemEffect::Heal, 25.0f, 100, 0, 0, 100},
        {"speed does nothing", ItemEffect::Speed, 5.0f, 100, 0, 0, 100},
        {"negative heal", ItemEffect::Heal, -40.0f, 50, 0, 0, 50},
        {"negative ammunition", ItemEffect::PrimaryAmmo, -3.0f, 100, 0, 0, 100},
        {"not a number", ItemEffect::PrimaryAmmo, std::numeric_limits<float>::quiet_NaN(), 100, 0, 0, 100},
        {"huge saturates", ItemEffect::PrimaryAmmo, 3e9f, 100, 1000000000, 0, 100},
    };
    for (const Case& c : cases) {
        PlayerWorld p;
        auto* primary = p.character->primaryWeapon.Get();
        auto* secondary = p.character->secondaryWeapon.Get();
        primary->totalProjectile = 90;
        secondary->totalProjectile = 90;
        p.character->health = c.startHealth;
        PickedItems* item = p.world().CreateObject("Item")->AddComponent<PickedItems>();
        item->itemsEffect = c.effect;
        item->effectValue = c.value;
        p.character->ApplyPickedItem(*item);
        // Works in 64 bits because the largest case does not fit in 32: 90 + 1000000000 * 30 is
        // 30000000090, which is then cut to the 32-bit maximum. The wanted magazine count there
        // only has to be large enough to reach that limit.
        auto reserve = [](int64_t magazines, int32_t size) {
            return static_cast<int32_t>(std::min<int64_t>(90 + magazines * size, std::numeric_limits<int32_t>::max()));
        };
        EXPECT_EQ(primary->totalProjectile, reserve(c.primaryMagazines, primary->magazineSize)) << c.label;
        EXPECT_EQ(secondary->totalProjectile, reserve(c.secondaryMagazines, secondary->magazineSize)) << c.label;
        EXPECT_EQ(p.character->health, c.wantHealth) << c.label;
        EXPECT_EQ(primary->currentProjectile, 30) << c.label << ": the magazine waits for a reload";
    }
}

TEST(PlayerAmmunition, PickUpAppliesOnceAndNeverToTheDead) {
    PlayerWorld p;
    auto* primary = p.character->primaryWeapon.Get();
    primary->totalProjectile = 0;
    PickedItems* item = p.world().CreateObject("Ammo")->AddComponent<PickedItems>();
    item->itemsEffect = ItemEffect::PrimaryAmmo;
    item->effectValue = 1.0f;
    auto* mover = p.character->GetComponent<engine::CharacterController>();
    item->OnTriggerEnter(*mover);
    item->OnTriggerEnter(*mover);  // a second trigger before the pick-up is gone
    // One magazine of 30 was added to an empty reserve; a pick-up applied twice would show 60.
    EXPECT_EQ(primary->totalProjectile, 30);

    // Death is brought about by a real hit, not by setting health to 0, so the character is in its
    // dead state when the heal arrives. A heal that ignored this would raise health above 0.
    p.character->TakeHit(1000, nullptr, {}, 0.0f, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(p.character->IsDead());
    PickedItems* heal = p.world().CreateObject("Heal")->AddComponent<PickedItems>();
    heal->itemsEffect = ItemEffect::Heal;
    heal->effectValue = 50.0f;
    p.character->ApplyPickedItem(*heal);
    EXPECT_EQ(p.character->health, 0);
}

TEST(PlayerAmmunition, OutOfAmmoOfferFollowsTheSlotsAndReportsOnce) {
    PlayerWorld p;
    auto* primary = p.character->primaryWeapon.Get();
    auto* secondary = p.character->secondaryWeapon.Get();
    // Empties magazine and reserve in both slots, then refreshes the display, since that call is
    // what decides about the offer. Setting the counts alone would change nothing on the day
    // controller.
    auto drain = [&] {
        primary->currentProjectile = primary->totalProjectile = 0;
        secondary->currentProjectile = secondary->totalProjectile = 0;
        p.character->UpdateAmmoDisplay();
    };
    EXPECT_FALSE(p.day->ammoButton);
    drain();
    EXPECT_TRUE(p.day->ammoButton);
    EXPECT_TRUE(p.character->outOfAmmoReported);
    // Rounds in the reserve of one slot are enough to withdraw the offer, even though both
    // magazines are still empty.
    secondary->totalProjectile = 12;
    p.character->UpdateAmmoDisplay();
    EXPECT_FALSE(p.day->ammoButton);
    drain();
    EXPECT_TRUE(p.day->ammoButton);
    // Two offers for two separate times of running dry: the refill in between is what allows the
    // second one.
    EXPECT_EQ(p.day->ammoOffers, 2);

    // Without a day controller nothing is offered or reported, and nothing breaks.
    PlayerWorld alone({}, /*withDay*/ false);
    auto* w = alone.character->primaryWeapon.Get();
    w->currentProjectile = w->totalProjectile = 0;
    alone.character->secondaryWeapon->currentProjectile = alone.character->secondaryWeapon->totalProjectile = 0;
    alone.character->UpdateAmmoDisplay();
    EXPECT_FALSE(alone.character->outOfAmmoReported);
}

TEST(PlayerHealth, TakeHitReactsOrDies) {
    struct Case {
        const char* label;
        int32_t health;
        int32_t damage;
        engine::Vec3 source;  // the player stands at the origin facing +z
        bool vibration;
        int32_t wantHealth;
        bool wantDead;
        float wantSide;  // -1: no hit reaction
        int wantVibrations;
    };
    // The sides are numbered 0 front, 1 left, 2 back and 3 right, seen from a player facing +z, so
    // a source at x = -3 gives 1. A deadly hit plays no hit reaction but still vibrates if the
    // setting is on. Damage of zero or less does nothing at all, and the largest damage must stop
    // at 0 health without wrapping.
    const Case cases[] = {
        {"front", 100, 10, {0, 0, 3}, true, 90, false, 0, 1},
        {"left", 100, 10, {-3, 0, 0}, true, 90, false, 1, 1},
        {"back", 100, 10, {0, 0, -3}, true, 90, false, 2, 1},
        {"right", 100, 10, {3, 0, 0}, false, 90, false, 3, 0},
        {"overshoot", 20, 30, {0, 0, 3}, true, 0, true, -1, 1},
        {"exactly to zero", 20, 20, {0, 0, 3}, false, 0, true, -1, 0},
        {"negative heals nothing", 50, -30, {0, 0, 3}, true, 50, false, -1, 0},
        {"zero", 50, 0, {0, 0, 3}, true, 50, false, -1, 0},
        {"largest", 50, std::numeric_limits<int32_t>::max(), {0, 0, 3}, true, 0, true, -1, 1},
    };
    for (const Case& c : cases) {
        PlayerWorld p;
        SettingsStore::SetBool(p.world(), SettingKey::Vibration, c.vibration);
        p.character->health = c.health;
        p.character->UpdateHealthBar();
        // Vibrations are compared as a difference, so any that came before the hit do not count.
        const int before = p.world().handheld.vibrations;
        // Clears the trigger so that it can only come from the hit below. No frame runs before it
        // is read, so the animator has had no chance to use it up.
        p.animator->ResetTrigger("Hit");
        p.character->TakeHit(c.damage, nullptr, {}, 1.0f, c.source);
        EXPECT_EQ(p.character->health, c.wantHealth) << c.label;
        EXPECT_EQ(p.movement->IsDead(), c.wantDead) << c.label;
        EXPECT_EQ(p.animator->GetBool("Hit"), c.wantSide >= 0.0f) << c.label;
        if (c.wantSide >= 0.0f) {
            EXPECT_EQ(p.animator->GetFloat("HitDirection"), c.wantSide) << c.label;
        }
        EXPECT_EQ(p.world().handheld.vibrations - before, c.wantVibrations) << c.label;
        EXPECT_EQ(p.character->characterHealth->value(), static_cast<float>(c.wantHealth)) << c.label;
        if (c.wantDead) {
            // The hit capsule goes, the mover stays so the body still lands.
            EXPECT_FALSE(p.character->hitCapsule->enabled());
            EXPECT_TRUE(p.character->GetComponent<engine::CharacterController>()->enabled());
            // A hit after death must leave health at 0 and not push it below.
            p.character->TakeHit(5, nullptr, {}, 1.0f, c.source);
            EXPECT_EQ(p.character->health, 0) << c.label << ": a second hit on the dead";
            // The move request is set again after death, and stepping must clear it, so held input
            // cannot walk the body away.
            p.input->move = {0.0f, 1.0f};
            p.Step(10);
            EXPECT_EQ(p.input->move.y, 0.0f) << c.label << ": the dead stand still";
        }
        SettingsStore::SetBool(p.world(), SettingKey::Vibration, true);
    }
}

TEST(PlayerTallies, CoinsAndExperienceSaturate) {
    PlayerWorld p;
    p.character->AddCoins(15);
    // The tally starts at 1250 in this fixture, so 15 more give 1265.
    EXPECT_EQ(p.character->coinTally(), 1265);
    EXPECT_EQ(p.character->coins->text, "1265");
    // 1265 plus the 64-bit maximum would overflow, so the tally stays at the maximum.
    p.character->AddCoins(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.character->coinTally(), std::numeric_limits<int64_t>::max());
    // The maximum plus the minimum is -1, and the tally stops at 0 because it may not go negative.
    p.character->AddCoins(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(p.character->coinTally(), 0);
    // Progress is added as a 64-bit amount but kept in 32 bits, so the limit here is the smaller
    // one.
    p.character->AddLevelProgress(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.character->currentLevelProgress, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.character->experience->text, std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST(PlayerHighlight, FireRequestFollowsTheTarget) {
    PlayerWorld p;
    auto* a = p.world().CreateObject("A")->AddComponent<FakeTarget>();
    auto* b = p.world().CreateObject("B")->AddComponent<FakeTarget>();
    p.character->SetHighlightedTarget(a);
    // Setting the same target again must not notify it a second time, which is why its count stays
    // at 1.
    p.character->SetHighlightedTarget(a);
    EXPECT_EQ(a->on, 1);
    EXPECT_TRUE(p.input->fire);
    // Moving to another target switches the old one off and the new one on in a single call.
    p.character->SetHighlightedTarget(b);
    EXPECT_EQ(a->off, 1);
    EXPECT_EQ(b->on, 1);
    // The target is destroyed while still highlighted, so the character must not hand out a
    // pointer to it afterwards.
    p.world().Destroy(b->gameObject());
    p.Step();
    EXPECT_EQ(p.character->highlighted(), nullptr) << "a destroyed target reads as none";
    p.character->SetHighlightedTarget(a);
    p.character->SetHighlightedTarget(nullptr);
    EXPECT_FALSE(p.input->fire);
}

TEST(PlayerShock, ASecondShockKeepsTheFirstEnd) {
    PlayerWorld p;
    engine::FollowCamera* cam = p.character->virtualCamera.Get();
    p.character->ShowShockEffect(1.0f);
    EXPECT_TRUE(p.character->shockEffect->activeSelf());
    EXPECT_EQ(cam->noise.amplitudeGain, 6.0f);
    p.StepSeconds(0.5f);
    // The second shock comes at 0.5 seconds and asks for 5 more. The check at about 1.1 seconds
    // finds the effect gone, so the end set by the first shock at 1.0 holds; a restarted timer
    // would keep it on until 5.5.
    p.character->ShowShockEffect(5.0f);
    p.StepSeconds(0.6f);
    EXPECT_FALSE(p.character->shockEffect->activeSelf());
    EXPECT_EQ(cam->noise.amplitudeGain, 0.0f);
}

TEST(PlayerReload, MagazineReloadFromHipBlocksFireThroughout) {
    PlayerWorld p;
    auto* w = p.weapon();
    w->currentProjectile = 12;
    w->totalProjectile = 100;
    auto* target = p.world().CreateObject("Target")->AddComponent<FakeTarget>();
    p.input->reload = true;
    p.Step();
    EXPECT_TRUE(p.input->aim) << "a reload from the hip first raises the aim";
    ASSERT_TRUE(p.StepUntil([&] { return p.ArmsState() == "Reload"; }, 1.0f));
    // While the reload runs nothing fires, whatever the crosshair finds.
    bool fired = false;
    // Target and fire request are set anew before each frame, so the reload is under pressure to
    // fire all the way through.
    while (p.ArmsState() == "Reload") {
        p.character->SetHighlightedTarget(target);
        p.input->fire = true;
        p.Step();
        // The magazine may hold 12 before the refill and 30 after it. Any other count means that a
        // round was fired.
        if (w->currentProjectile != 12 && w->currentProjectile != 30) fired = true;
        // Ends the loop if the arms never leave the reload state, so that a stuck animation cannot
        // hang the test.
        if (p.world().time.time > 10.0) break;
    }
    EXPECT_FALSE(fired);
    EXPECT_EQ(w->currentProjectile, 30);
    // The 18 missing rounds came out of the reserve of 100.
    EXPECT_EQ(w->totalProjectile, 82);
    // A full magazine asks for nothing.
    p.input->reload = true;
    p.Step(5);
    EXPECT_NE(p.ArmsState(), "Reload");
}

TEST(PlayerReload, ShotgunLoadsShellsToTheLast) {
    struct Case { int32_t current, total, wantCurrent, wantTotal; };
    // Shells go in one at a time until the magazine of 6 is full or the reserve is empty. From 2
    // and 3 all three go in and give 5; from 3 and 10 loading stops at 6 and leaves 7.
    for (Case c : {Case{2, 3, 5, 0}, Case{3, 10, 6, 7}, Case{0, 1, 1, 0}}) {
        PlayerWorld p({"Shotgun", "Pistol", "Knife", ""});
        auto* w = p.weapon();
        ASSERT_TRUE(p.character->IsShotgun());
        ASSERT_EQ(w->magazineSize, 6);
        w->currentProjectile = c.current;
        w->totalProjectile = c.total;
        p.input->aim = true;
        p.StepSeconds(0.5f);
        p.input->reload = true;
        ASSERT_TRUE(p.StepUntil([&] { return p.ArmsState() == "ShotgunInsert"; }, 2.0f)) << c.total;
        // Both conditions are needed: the inserting flag falls when loading stops, while the
        // closing clip still has to play before the arms are back in the aim.
        ASSERT_TRUE(p.StepUntil([&] { return !p.movement->IsInsertingBullet() && p.ArmsState() == "Aim"; }, 10.0f));
        EXPECT_EQ(w->currentProjectile, c.wantCurrent) << c.current << "+" << c.total;
        EXPECT_EQ(w->totalProjectile, c.wantTotal) << c.current << "+" << c.total;
        EXPECT_TRUE(p.character->aimIK->enabled()) << "the closing clip brings the aim back";
    }
}

TEST(PlayerReload, ShotgunSecondRequestStopsLoading) {
    PlayerWorld p({"Shotgun", "", "", ""});
    auto* w = p.weapon();
    w->currentProjectile = 0;
    w->totalProjectile = 20;
    p.input->aim = true;
    p.StepSeconds(0.5f);
    p.input->reload = true;
    // Waits for two shells so that the second request arrives in the middle of loading and not
    // before it has begun.
    ASSERT_TRUE(p.StepUntil([&] { return w->currentProjectile >= 2; }, 5.0f));
    p.input->reload = true;
    p.Step();
    EXPECT_FALSE(p.movement->IsInsertingBullet());
    ASSERT_TRUE(p.StepUntil([&] { return p.ArmsState() == "Aim"; }, 3.0f));
    EXPECT_LT(w->currentProjectile, 6);
    // The sum must still be 20, so stopping early neither loses a shell nor counts one twice.
    EXPECT_EQ(w->currentProjectile + w->totalProjectile, 20);
}

TEST(PlayerGrenade, ModeNeedsAGrenadeAndAThrowSpendsOne) {
    PlayerWorld p;
    auto* g = p.character->currentGrenade.Get();
    ASSERT_NE(g, nullptr);
    // The starting count is read from the grenade and not written down, so the checks below hold
    // for any supply above zero.
    const int32_t start = g->count;
    ASSERT_GT(start, 0);
    // A throw outside grenade mode is dropped.
    p.input->throwGrenade = true;
    p.Step();
    EXPECT_FALSE(p.input->throwGrenade);
    EXPECT_EQ(g->count, start);
    p.input->grenade = true;
    p.Step();
    EXPECT_TRUE(p.movement->IsGrenadeMode());
    EXPECT_TRUE(p.character->grenade->activeSelf());
    // Grenade mode brings its own camera limits, and this value shows that they are in use.
    EXPECT_EQ(p.movement->CameraClampInUse().y, 5.0f);
    p.StepSeconds(0.3f);
    p.input->throwGrenade = true;
    p.Step();
    // The grenade is spent in the frame of the request, and the same step ends the mode and hides
    // the one in the hand.
    EXPECT_EQ(g->count, start - 1);
    EXPECT_FALSE(p.movement->IsGrenadeMode());
    EXPECT_FALSE(p.character->grenade->activeSelf());
    EXPECT_EQ(p.character->grenadeCounter->text, std::to_string(start - 1));

    // With none left the request changes nothing; the day offers more.
    g->count = 0;
    // The count was changed behind the character's back, so arming is called directly to make it
    // notice the empty supply and raise the day's offer.
    p.character->ArmGrenade();
    EXPECT_TRUE(p.day->grenadeButton);
    p.input->grenade = true;
    p.Step();
    EXPECT_FALSE(p.movement->IsGrenadeMode());
    // A refused request is also cleared, so it does not stay pending and open grenade mode later.
    EXPECT_FALSE(p.input->grenade);
}

TEST(PlayerGrenade, AimEndsGrenadeModeInTheSameFrame) {
    PlayerWorld p;
    p.input->grenade = true;
    p.Step();
    ASSERT_TRUE(p.movement->IsGrenadeMode());
    // The aim is requested while grenade mode is on. One step must settle it, so that the two
    // modes do not overlap after that frame.
    p.input->aim = true;
    p.Step();
    EXPECT_FALSE(p.movement->IsGrenadeMode());
    EXPECT_TRUE(p.movement->IsAiming());
}

TEST(PlayerSwitch, ExchangesFirearmsOnlyWhenThereAreTwo) {
    PlayerWorld p;
    auto* primary = p.character->primaryWeapon.Get();
    auto* secondary = p.character->secondaryWeapon.Get();
    p.input->switchWeapon = true;
    // Waits for the switch to begin before waiting for it to end. The second wait alone would
    // succeed at once, since the arms are not in that state yet.
    ASSERT_TRUE(p.StepUntil([&] { return p.ArmsState() == "SwitchWeapon"; }, 1.0f));
    ASSERT_TRUE(p.StepUntil([&] { return p.ArmsState() != "SwitchWeapon"; }, 3.0f));
    EXPECT_EQ(p.character->currentWeapon.Get(), secondary);
    EXPECT_TRUE(secondary->gameObject()->activeSelf());
    EXPECT_FALSE(primary->gameObject()->activeSelf());
    EXPECT_EQ(p.character->secondaryWeaponName->color, Character_Controller::Character::kActiveSlotColor);
    EXPECT_EQ(p.character->primaryWeaponName->color, Character_Controller::Character::kInactiveSlotColor);
    // Asking for the firearm in hand leaves the request as the control set it.
    p.input->SecondaryWeapon = true;
    p.Step();
    EXPECT_TRUE(p.input->SecondaryWeapon);
    // The request was left standing, so the test takes it back itself before asking for the other
    // slot.
    p.input->SecondaryWeapon = false;
    p.input->PrimeryWeapone = true;
    ASSERT_TRUE(p.StepUntil([&] { return p.character->currentWeapon.Get() == primary; }, 3.0f));

    // With a single firearm both kinds of request have nothing to switch to, so they are dropped
    // and no switch clip starts.
    PlayerWorld one({"Assault Rifle", "", "Knife", ""});
    one.input->switchWeapon = true;
    one.input->SecondaryWeapon = true;
    one.Step(30);
    EXPECT_FALSE(one.input->switchWeapon);
    EXPECT_FALSE(one.input->SecondaryWeapon);
    EXPECT_NE(one.ArmsState(), "SwitchWeapon");
    EXPECT_EQ(one.character->currentWeapon->name, "Assault Rifle");
}

TEST(PlayerAim, DelayedSolverFollowsTheAimOfItsMoment) {
    PlayerWorld p;
    p.input->aim = true;
    p.Step();
    // The solver is turned on some time after the aim begins. When that moment comes it must look
    // at the aim as it is then; acting on the request of the first frame would enable it for a
    // player who has already let go.
    p.input->aim = false;  // let go before the solver's delay has run
    p.StepSeconds(0.5f);
    EXPECT_FALSE(p.movement->IsAiming());
    EXPECT_FALSE(p.character->aimIK->enabled());
    p.input->aim = true;
    // The same half second is enough to enable the solver when the aim is held, which shows that
    // the earlier wait did outlast the delay.
    p.StepSeconds(0.5f);
    EXPECT_TRUE(p.character->aimIK->enabled());
}

// Stands in for an enemy and counts what the knife does to it. Damage is recorded in KnockBack
// alone, while TakeHit is left empty, so a blow that went through TakeHit would leave knocks and
// lastDamage at 0. The test sets dead by hand, since nothing in the class changes it.
class FakeZombie final : public engine::Behaviour, public IDamageable, public Character_Controller::IKnifeTarget {
public:
    bool dead = false;
    int knocks = 0;
    float lastDamage = 0.0f;
    int effects = 0;
    bool IsDead() const override { return dead; }
    bool IsCrawling() const override { return false; }
    void KnockBack(float damage) override {
        knocks++;
        lastDamage = damage;
    }
    void TakeHit(int32_t, engine::Collider*, const engine::Vec3&, float, const engine::Vec3&) override {}
    void ApplyEffect(const Character_Controller::ArtilleryProjectileEffect&) override { effects++; }
};

TEST(PlayerKnife, StrikesEachZombieOnceWithWholeNumbers) {
    PlayerWorld p;
    const int enemy = p.world().layers().NameToLayer("Enemy");
    auto zombie = [&](const char* name, engine::Vec3 at, bool dead) {
        engine::GameObject* z = p.world().CreateObject(name);
        z->transform().SetPosition(at);
        auto* fz = z->AddComponent<FakeZombie>();
        fz->dead = dead;
        for (float y : {0.5f, 1.5f}) {  // two colliders of one zombie
            // Each collider sits on a child object in the enemy layer, while the zombie component
            // is on the parent. The strike has to find its way up from the part and still count
            // one zombie per pair.
            engine::GameObject* part = p.world().CreateObject("Part", &z->transform());
            part->SetLayer(enemy);
            part->transform().SetLocalPosition({0.0f, y, 0.0f});
            part->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        }
        return fz;
    };
    FakeZombie* near = zombie("Near", {0.0f, 0.0f, 1.5f}, false);
    FakeZombie* corpse = zombie("Corpse", {0.5f, 0.0f, 1.5f}, true);
    FakeZombie* far = zombie("Far", {0.0f, 0.0f, 4.5f}, false);  // beyond a reach of 2 from 1 m ahead
    // Calls the blow directly, without its clip, so the effects can be read on the next line.
    p.character->KnifeAttack();
    EXPECT_EQ(near->knocks, 1);
    EXPECT_EQ(near->effects, 1);
    // The Knife's tracks at level 1: damage 35, bleeding 4, reach 2, speed 1.
    EXPECT_EQ(near->lastDamage, 35.0f);
    EXPECT_EQ(p.character->currentMeleeWeapon->bleedingDamage, 4);
    EXPECT_EQ(p.animator->GetFloat("KnifeAttackSpeed"), 1.0f);
    // The corpse stands within reach beside the living target, so being dead is the only thing
    // that spares it.
    EXPECT_EQ(corpse->knocks, 0);
    EXPECT_EQ(far->knocks, 0);
}

TEST(PlayerKnife, RequestPlaysTheBlowAndPutsTheKnifeBack) {
    PlayerWorld p;
    auto* knife = p.character->currentMeleeWeapon.Get();
    ASSERT_NE(knife, nullptr);
    p.input->KnifeAttack = true;
    ASSERT_TRUE(p.StepUntil([&] { return p.BodyState() == "KnifeAttack"; }, 1.0f));
    // The knife appears through a clip event some time after the state is entered, so it needs a
    // wait of its own. The firearm must be hidden by then.
    ASSERT_TRUE(p.StepUntil([&] { return knife->gameObject()->activeSelf(); }, 1.0f)) << "drawn by the clip";
    EXPECT_FALSE(p.weapon()->gameObject()->activeSelf());
    ASSERT_TRUE(p.StepUntil([&] { return p.BodyState() != "KnifeAttack"; }, 3.0f));
    // Once the clip is over the two have changed places again, with the firearm back in the hand.
    EXPECT_FALSE(knife->gameObject()->activeSelf());
    EXPECT_TRUE(p.weapon()->gameObject()->activeSelf());

    // No melee weapon: the request is dropped.
    PlayerWorld bare({"Assault Rifle", "Pistol", "", ""});
    bare.input->KnifeAttack = true;
    bare.Step(20);
    EXPECT_FALSE(bare.input->KnifeAttack);
    EXPECT_NE(bare.BodyState(), "KnifeAttack");
}

}  // namespace
}  // namespace Quellmarch::testing
