/*
 * Builds the player from different stored selections and progress values, then checks what set-up
 * left in its weapon slots, labels, health and child objects. Expected values for coins, champion
 * and attachments come from the PlayerWorld constructor, so the two have to change together. The
 * last test looks at the loaded equipment data instead and walks the upgrade tracks of the melee
 * weapons.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/MeleeWeapon.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "data/EquipmentScriptable.h"
#include "data/UpdateData.h"

namespace Quellmarch::testing {
namespace {

using Character_Controller::Character;

TEST(PlayerSetUp, SlotsFollowTheSelection) {
    struct Case {
        const char* label;
        PlayerSelection selection;
        const char* primary;    // expected names, "" for none
        const char* secondary;
        const char* current;
        bool slotButtons;
        bool melee;
        bool grenade;
    };
    // The secondary becomes the current weapon when there is no primary, and the slot button shows
    // just when both firearms exist. A name the equipment does not know, such as Laser, gives the
    // same result as an empty one.
    const Case cases[] = {
        {"both", {"Assault Rifle", "Pistol", "Knife", "Fire Grenade"}, "Assault Rifle", "Pistol", "Assault Rifle", true, true, true},
        {"secondary only", {"", "Pistol", "Knife", "Fire Grenade"}, "", "Pistol", "Pistol", false, true, true},
        {"primary only", {"Shotgun", "", "", ""}, "Shotgun", "", "Shotgun", false, false, false},
        {"unknown names", {"Laser", "Pistol", "Spoon", "Snowball"}, "", "Pistol", "Pistol", false, false, false},
        {"none", {"", "", "", ""}, "", "", "", false, false, false},
    };
    for (const Case& c : cases) {
        PlayerWorld p(c.selection);
        Character& ch = *p.character;
        // Maps an empty handle to an empty string, so a missing weapon can be compared with ""
        // like a name.
        auto nameOf = [](const engine::Handle<Character_Controller::Weapon>& w) { return w ? w->name : std::string(); };
        EXPECT_EQ(nameOf(ch.primaryWeapon), c.primary) << c.label;
        EXPECT_EQ(nameOf(ch.secondaryWeapon), c.secondary) << c.label;
        EXPECT_EQ(nameOf(ch.currentWeapon), c.current) << c.label;
        // If the player has no such button, the expected value is compared with itself and the row
        // passes.
        EXPECT_EQ(ch.primaryWeaponButton ? ch.primaryWeaponButton->activeSelf() : c.slotButtons, c.slotButtons) << c.label;
        EXPECT_EQ(static_cast<bool>(ch.currentMeleeWeapon), c.melee) << c.label;
        EXPECT_EQ(static_cast<bool>(ch.currentGrenade), c.grenade) << c.label;
        // Only the firearm in hand shows; the rest stay hidden.
        for (auto* w : p.world().FindObjectsOfType<Character_Controller::Weapon>(true))
            EXPECT_EQ(w->gameObject()->activeSelf(), w == ch.currentWeapon.Get()) << c.label << " " << w->name;
        // A day with no firearm still runs its frames without harm.
        p.input->fire = p.input->reload = p.input->switchWeapon = p.input->KnifeAttack = true;
        p.Step(30);
    }
}

TEST(PlayerSetUp, AppearanceFromStoredProgress) {
    struct Case { int level; int32_t maxHealth; };
    // The values fit 100 + 2 * (level - 1): level 10 gives 118. Level 2000000000 would give about
    // 4 billion, past the 32-bit range, and is held at its maximum; level -200 would give -302 and
    // is raised to 1.
    for (Case c : {Case{1, 100}, Case{10, 118}, Case{2000000000, 2147483647}, Case{-200, 1}}) {
        PlayerWorld p({}, true, c.level);
        EXPECT_EQ(p.character->maxHealth, c.maxHealth) << c.level;
        EXPECT_EQ(p.character->health, c.maxHealth) << c.level;
    }
    PlayerWorld p;
    EXPECT_EQ(p.character->coins->text, "1250");
    // The tally is a number held apart from the label text, so both are checked.
    EXPECT_EQ(p.character->coinTally(), 1250);
    EXPECT_EQ(p.character->currentLevelProgress, 40);
    EXPECT_EQ(p.character->gameLevel->text, "DAY 1");
    EXPECT_EQ(p.character->characterName->text, "Mara");
    EXPECT_EQ(p.character->characterHealth->maxValue(), 100.0f);
    engine::Transform& player = p.character->transform();
    // Each active child is paired with an inactive one, so a set-up that switched everything on
    // would fail as well.
    EXPECT_TRUE(player.Find("Character/Skins/Survivor_Mara")->gameObject()->activeSelf());
    EXPECT_FALSE(player.Find("Character/Skins/Survivor_Default")->gameObject()->activeSelf());
    EXPECT_TRUE(player.Find("Character/Root/Hips/Attachments/Holster")->gameObject()->activeSelf());
    EXPECT_FALSE(player.Find("Character/Root/Hips/Attachments/AmmoPouch")->gameObject()->activeSelf());
    EXPECT_TRUE(player.Find("Character/Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head/Attachments/Cap")->gameObject()->activeSelf());
    EXPECT_FALSE(player.Find("Character/Root/Hips/Spine_01/Spine_02/Spine_03/Attachments/Backpack")->gameObject()->activeSelf());
    // The selected knife hangs in its holster, the others do not.
    EXPECT_TRUE(player.Find("Character/Root/Hips/Melee/Knife")->gameObject()->activeSelf());
    EXPECT_FALSE(player.Find("Character/Root/Hips/Melee/Machete")->gameObject()->activeSelf());
}

TEST(PlayerSetUp, EveryBoughtKnifeLevelChangesSpeedAndReach) {
    PlayerWorld p;
    const EquipmentScriptable& eq = *p.home.dc->equipmentScriptable;
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(eq.meleeWeapons.empty());
    for (const MeleeWeaponData& m : eq.meleeWeapons) {
        for (const UpdateData* track : {&m.speed, &m.range}) {
            // Values are compared after truncation to whole numbers. A rise from 1.2 to 1.8 would
            // stay at 1 both times, so a bought level would change nothing.
            int previous = engine::TruncToInt(track->ValueAtLevel(track->level));
            EXPECT_GE(previous, 1) << m.name() << " " << track->name;
            // Starts one above the track's own level and includes maxLevel. A track already at its
            // maximum is checked just for the minimum of 1.
            for (int level = track->level + 1; level <= track->maxLevel; ++level) {
                const int now = engine::TruncToInt(track->ValueAtLevel(level));
                EXPECT_GT(now, previous) << m.name() << " " << track->name << " level " << level;
                previous = now;
            }
        }
    }
}

}  // namespace
}  // namespace Quellmarch::testing
