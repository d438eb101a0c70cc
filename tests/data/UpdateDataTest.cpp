// Upgrade tracks joined with the stored levels of the live progress record.

#include <gtest/gtest.h>

#include <climits>

#include "DataTestSupport.h"
#include "data/UpdateData.h"
#include "data/WeaponData.h"
#include "engine/core/Json.h"

namespace Quellmarch {
namespace {

using testing::HomeFixture;

// Checks how an upgrade track gets its level, value and price from its definition and the live
// record, and how Upgrade writes a new level back. The stored level is looked up by item name,
// then by track name; if none is found, the definition's level counts. Tests either put levels
// straight into the holder's playerData or call Upgrade and, after Settle, read the documents that
// reached the store. An upgrade leaves the weapon definition as it was, so progress lives in the
// record alone.
UpdateData MakeTrack(std::string name, int level, int cost, float factor, float value = 10.0f, float per = 2.0f) {
    UpdateData t;
    t.name = std::move(name);
    t.image = "sprites/upgrades/test";
    t.value = value;
    t.level = level;
    t.maxLevel = 10;
    t.updatePerLevel = per;
    t.updateLevelCost = cost;
    t.updateLevelCostMultiply = factor;
    return t;
}

// The track names given here, not the member names, are the keys that levels are stored under:
// magazineSize is saved as "Magazine".
WeaponData MakeWeapon(std::string name) {
    WeaponData w;
    w._name = std::move(name);
    w.damage = MakeTrack("Damage", 1, 100, 1.5f);
    w.reloadSpeed = MakeTrack("Reload Speed", 1, 20, 1.0f);
    w.totalBullets = MakeTrack("Ammo", 1, 20, 1.0f);
    w.magazineSize = MakeTrack("Magazine", 1, 20, 1.0f);
    w.isPrimary = 1;
    return w;
}

// A live progress holder whose record has just been created for a new account.
struct PlayerFixture : HomeFixture {
    PlayerFixture() {
        store->writes.clear();
        Install();
        Settle();
        // Cleared again because installing and settling may write a document, and tests that count
        // writes must start from zero.
        store->writes.clear();
        // Done after settling, so that loading cannot overwrite it; each test starts without
        // upgrades.
        dc->playerData = PlayerData{};
    }
    // Replaces the whole list with one item holding one track, so a second call discards the
    // first.
    void SetStoredLevel(const std::string& item, const std::string& track, int level) {
        dc->playerData.equipmentSetData = std::vector<EquipmentSetData>{{item, {UpdateSetData{track, level}}}};
    }
};

TEST(UpgradeTrack, LevelValueAndPriceFollowTheStoredLevel) {
    struct Case {
        const char* what;
        int definitionLevel;
        int storedLevel;  // 0: nothing stored for the track
        int cost;
        float factor;
        int level;
        float value;
        int price;
    };
    // With level L, cost C and factor F the price is F x (L + 1) x C + L x C: at level 2, 1.5 x
    // 300 + 200 = 650. The value is the base plus 2 for each level above 1, so level 3 gives 10 +
    // 2 x 2 = 14, even if that level comes from the definition. The last price is 0.3 x 14 + 7 =
    // 11.2, cut to 11.
    const Case cases[] = {
        {"nothing bought", 1, 0, 100, 1.5f, 1, 10.0f, 400},
        {"one level bought", 1, 2, 100, 1.5f, 2, 12.0f, 650},
        {"nothing bought costs factor x 2C + C", 1, 0, 30, 1.2f, 1, 10.0f, 102},
        {"free track", 1, 0, 0, 1.5f, 1, 10.0f, 0},
        {"definition starts above 1", 3, 0, 100, 1.5f, 3, 14.0f, 900},
        {"stored level wins over the definition", 3, 5, 100, 1.5f, 5, 18.0f, 1400},
        {"price truncates toward zero", 1, 0, 7, 0.3f, 1, 10.0f, 11},
    };
    for (const Case& c : cases) {
        PlayerFixture player;
        WeaponData rifle = MakeWeapon("Rifle");
        // Not a member of rifle, yet it finds the stored level, because the lookup uses only the
        // two names.
        UpdateData track = MakeTrack("Damage", c.definitionLevel, c.cost, c.factor);
        // For 0 the list stays absent; no level of 0 is stored.
        if (c.storedLevel) player.SetStoredLevel("Rifle", "Damage", c.storedLevel);
        EXPECT_EQ(track.GetLevel(player.world, rifle), c.level) << c.what;
        EXPECT_EQ(track.GetValue(player.world, rifle), c.value) << c.what;
        EXPECT_EQ(track.GetUpgradeCost(player.world, rifle), c.price) << c.what;
    }
}

TEST(UpgradeTrack, LevelsAreFoundByExactItemAndTrackNames) {
    PlayerFixture player;
    WeaponData rifle = MakeWeapon("Rifle");
    UpdateData damage = MakeTrack("Damage", 1, 100, 1.5f);
    player.dc->playerData.equipmentSetData = std::vector<EquipmentSetData>{
        {"rifle", {UpdateSetData{"Damage", 7}}},                                    // other case: not this item
        {"Rifle", {UpdateSetData{"damage", 6}, UpdateSetData{std::nullopt, 9}}},   // no track named exactly so
        {"Rifle", {UpdateSetData{"Damage", 8}}},                                    // a later element is never read
    };
    // The search stops at the first element named exactly Rifle. That one has no track named
    // exactly Damage, so the definition's 1 is used and the 8 further on is not reached.
    EXPECT_EQ(damage.GetLevel(player.world, rifle), 1);
    // Index 1 is the first Rifle element; with an exact track name there, its level 4 is found.
    player.dc->playerData.equipmentSetData->at(1).updateData.push_back(UpdateSetData{"Damage", 4});
    EXPECT_EQ(damage.GetLevel(player.world, rifle), 4);
}

TEST(UpgradeTrack, UpgradesCreateTheArrayThenAppendThenIncrementSavingOnceEach) {
    PlayerFixture player;
    WeaponData rifle = MakeWeapon("Rifle");
    WeaponData pistol = MakeWeapon("Pistol");
    ASSERT_FALSE(player.dc->playerData.equipmentSetData.has_value());

    struct Step {
        const WeaponData* item;
        // A copy of the weapon's track. Upgrading it works because the new level goes into the
        // record, not into the track.
        UpdateData track;
        const char* saved;
    };
    // The steps share one record and build on each other. The first creates list, item and track
    // with level 2, one above the definition; the second adds a track to the same item; the third
    // raises Damage to 3 in place; the fourth appends a second item.
    const Step steps[] = {
        {&rifle, rifle.damage, R"("equipmentSetData":[{"name":"Rifle","updateData":[{"name":"Damage","level":2}]}]})"},
        {&rifle, rifle.magazineSize,
         R"("equipmentSetData":[{"name":"Rifle","updateData":[{"name":"Damage","level":2},)"
         R"({"name":"Magazine","level":2}]}]})"},
        {&rifle, rifle.damage,
         R"("equipmentSetData":[{"name":"Rifle","updateData":[{"name":"Damage","level":3},)"
         R"({"name":"Magazine","level":2}]}]})"},
        {&pistol, pistol.damage,
         R"("equipmentSetData":[{"name":"Rifle","updateData":[{"name":"Damage","level":3},)"
         R"({"name":"Magazine","level":2}]},{"name":"Pistol","updateData":[{"name":"Damage","level":2}]}]})"},
    };
    size_t n = 0;
    for (const Step& s : steps) {
        s.track.Upgrade(player.world, *s.item);
        player.Settle();
        ++n;
        // One document per upgrade, no more. The ASSERT also keeps back() from being called on an
        // empty list.
        ASSERT_EQ(player.store->writes.size(), n) << "after upgrade " << n;
        const std::string& doc = player.store->writes.back();
        EXPECT_NE(doc.find(s.saved), std::string::npos) << "after upgrade " << n << "\n" << doc;
    }
    EXPECT_EQ(rifle.damage.GetLevel(player.world, rifle), 3);
    EXPECT_EQ(rifle.damage.GetValue(player.world, rifle), 14.0f);
    EXPECT_EQ(rifle.reloadSpeed.GetLevel(player.world, rifle), 1);
}

TEST(UpgradeTrack, FirstUpgradeOfATrackStartingAboveOneStoresTheNextLevel) {
    PlayerFixture player;
    WeaponData rifle = MakeWeapon("Rifle");
    rifle.damage.level = 3;
    rifle.damage.Upgrade(player.world, rifle);
    ASSERT_TRUE(player.dc->playerData.equipmentSetData.has_value());
    // With nothing stored, counting starts from the definition's level: 3 becomes 4, not 2. The
    // value is then 10 + 3 x 2 = 16.
    EXPECT_EQ(player.dc->playerData.equipmentSetData->at(0).updateData.at(0).level, 4);
    EXPECT_EQ(rifle.damage.GetValue(player.world, rifle), 16.0f);
}

TEST(UpgradeTrack, PricesOfLargeCostsAreComputedInSixtyFourBits) {
    struct Case {
        const char* what;
        int level;
        int cost;
        float factor;
        // Kept within 0 and INT_MAX. In the first case 3 x 800000000 is beyond INT_MAX, yet the
        // total of about 1840000000 fits, so only the steps between need the width. Level 1 at
        // 2000000000 comes to 8000000000 and saturates. Level -3 comes to 1.5 x -200 - 300 = -600
        // and gives 0.
        int price;
    };
    // (L + 1) x C leaves 32 bits in each case; the old arithmetic wrapped it.
    const Case cases[] = {
        {"fits once computed wide", 2, 800000000, 0.1f,
         static_cast<int>(0.1f * static_cast<float>(2400000000LL) + static_cast<float>(1600000000LL))},
        {"too big saturates", 1, 2000000000, 1.5f, INT_MAX},
        {"highest stored level", INT_MAX, 2, 1.0f, INT_MAX},
        {"lowest stored level is never a negative price", INT_MIN, 2, 1.0f, 0},
        {"a level below zero is never a negative price", -3, 100, 1.5f, 0},
        {"a negative factor is never a negative price", 1, 100, -3.0f, 0},
    };
    for (const Case& c : cases) {
        PlayerFixture player;
        WeaponData rifle = MakeWeapon("Rifle");
        UpdateData track = MakeTrack("Damage", 1, c.cost, c.factor);
        player.SetStoredLevel("Rifle", "Damage", c.level);
        // The first expected price is written as a float expression instead of 1840000000, because
        // 0.1f and sums of this size are rounded.
        EXPECT_EQ(track.GetUpgradeCost(player.world, rifle), c.price) << c.what;
    }
}

TEST(UpgradeTrack, AnUpgradeAtTheHighestStoredLevelDoesNotWrap) {
    PlayerFixture player;
    WeaponData rifle = MakeWeapon("Rifle");
    player.SetStoredLevel("Rifle", "Damage", INT_MAX);
    // Adding 1 to INT_MAX would be signed overflow, which is undefined in C++, so the level has to
    // stay where it is.
    rifle.damage.Upgrade(player.world, rifle);
    EXPECT_EQ(rifle.damage.GetLevel(player.world, rifle), INT_MAX);
    player.SetStoredLevel("Rifle", "Damage", INT_MIN);
    // One less than INT_MIN does not fit an int either. Only a finite result is asked for, not a
    // particular number.
    EXPECT_TRUE(std::isfinite(rifle.damage.GetValue(player.world, rifle)));
}

TEST(UpgradeTrack, WithoutAProgressHolderTracksReadTheirDefinitionAndUpgradesAreRefused) {
    testing::LogRecorder log;
    // A bare world without the holder that PlayerFixture installs, so there is no record to read
    // or change.
    engine::World world;
    WeaponData rifle = MakeWeapon("Rifle");
    EXPECT_EQ(rifle.damage.GetLevel(world, rifle), 1);
    // The same price as for a record without upgrades: 1.5 x 200 + 100 = 400.
    EXPECT_EQ(rifle.damage.GetUpgradeCost(world, rifle), 400);
    rifle.damage.Upgrade(world, rifle);
    EXPECT_TRUE(log.Contains("Upgrade of Rifle Damage not recorded")) << log.All();
}

}  // namespace
}  // namespace Quellmarch
