// The authored equipment and starting progress, and the checks every such asset passes at load.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <set>

#include "DataTestSupport.h"
#include "data/EquipmentScriptable.h"
#include "data/PlayerDataScriptable.h"
#include "engine/core/Json.h"
#include "services/Files.h"

namespace Quellmarch {
namespace {

using Json = engine::json::Value;
using testing::ScratchDir;

// Both paths lead to the authored assets themselves, so a change to the game's data can fail these
// tests. Tests that need an altered asset write it to a ScratchDir and leave these two files as
// they are.
std::string EquipmentPath() { return testing::AssetDir() + "/data/EquipmentScriptable.json"; }
std::string StartPath() { return testing::AssetDir() + "/data/PlayerDataScriptable.json"; }

// A text that does not parse comes back as a default Json value instead of an error. The
// broken-equipment test therefore asserts is_object() on the result before it starts to edit
// members.
Json ReadJson(const std::string& path) {
    auto r = services::ReadFile(path);
    auto v = engine::json::Parse(r.bytes);
    return v ? *v : Json();
}

// Binary mode writes the bytes as given, with no newline translation. The temporary stream closes
// at the end of the statement, so the file is complete when a loader opens it next, and an older
// file at the path is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The limits here are on game balance as much as on the code: editing prices, unlock days or the
// number of items in the assets can call for new limits.
TEST(EquipmentAssets, AuthoredSetGivesAPlayerSomethingToProgressThrough) {
    std::string error;
    auto equipment = EquipmentScriptable::LoadFromFile(EquipmentPath(), &error);
    ASSERT_TRUE(equipment) << error;
    // The starting progress names items and is checked against the equipment, so the equipment has
    // to be loaded first. The ASSERT before it also keeps a failed load from being dereferenced.
    auto start = PlayerDataScriptable::LoadFromFile(StartPath(), *equipment, &error);
    ASSERT_TRUE(start) << error;

    int primary = 0, secondary = 0;
    // The conditional picks one of the two counters and the ++ applies to that one. A weapon whose
    // isPrimary is not 1 counts as secondary.
    for (const WeaponData& w : equipment->weapons) (w.isPrimary == 1 ? primary : secondary)++;
    EXPECT_GE(primary, 5);
    EXPECT_GE(secondary, 3);
    EXPECT_GE(equipment->grenades.size(), 5u);
    EXPECT_GE(equipment->meleeWeapons.size(), 3u);
    ASSERT_NE(equipment->FindWeapon("Shotgun"), nullptr);
    EXPECT_EQ(equipment->FindWeapon("Shotgun")->isPrimary, 1);

    // One grenade for each lasting effect the combat code knows.
    for (const char* effect : {"Fire", "Freeze", "Poison", "Electric", "Black Hole"}) {
        // A substring is enough, so an item called "Fire Grenade" covers the effect "Fire".
        bool found = std::any_of(equipment->grenades.begin(), equipment->grenades.end(),
                                 [&](const GrenadeDate& g) { return g._name.find(effect) != std::string::npos; });
        EXPECT_TRUE(found) << effect;
    }

    // These pointers lead into the lists inside equipment, so they hold while equipment lives and
    // its lists are not resized.
    std::vector<const IEquipmentData*> items;
    for (const auto& w : equipment->weapons) items.push_back(&w);
    for (const auto& g : equipment->grenades) items.push_back(&g);
    for (const auto& m : equipment->meleeWeapons) items.push_back(&m);
    int lastDay = 0;
    std::set<int> days;
    for (const IEquipmentData* i : items) {
        lastDay = std::max(lastDay, i->visibleAfterLevel());
        days.insert(i->visibleAfterLevel());
    }
    // An unlock day of 0 is the value that is open at game level 1; without such an item the
    // player would start with nothing unlocked.
    EXPECT_TRUE(days.count(0));
    EXPECT_GE(lastDay, 20);
    EXPECT_LE(lastDay, 30);
    // The set keeps one entry per day, so five items that share day 4 add one to this count, not
    // five.
    EXPECT_GE(days.size(), 10u) << "unlocks should be spread over the days";

    // Days 1 to 3 pay at least a coin for each of some twenty kills; by day 4 the
    // cheapest first upgrade of an item open by then must be affordable.
    const PlayerData& p = start->playerData;
    int cheapest = INT_MAX;
    for (const IEquipmentData* i : items) {
        // The day must be passed, not just reached: at level 4 an item with unlock day 3 takes
        // part, one with day 4 does not.
        if (!EquipmentScriptable::IsUnlocked(*i, 4)) continue;
        // t.level is the authored starting level of the track, so this is the price of its very
        // first upgrade.
        for (const UpdateData& t : i->updateData()) cheapest = std::min(cheapest, t.UpgradeCostAtLevel(t.level));
    }
    // Three days of twenty one-coin kills add 60 coins. With 100 starting coins, for example, the
    // cheapest upgrade would have to cost between 101 and 160. If no item is open by level 4,
    // cheapest is still INT_MAX and this check fails.
    EXPECT_LE(cheapest, p.coins + 3 * 20);
    EXPECT_GT(cheapest, p.coins) << "the first upgrade should need some play";
}

// The comparison is strict: an item is open when the game level is greater than its unlock day.
// Day 3 is closed at levels 1, 2 and 3 and open at 4, while day 0 is open from level 1.
TEST(EquipmentAssets, UnlockDayOpensAnItemOnceTheDayIsPassed) {
    WeaponData w;
    w._visibleAfterLevel = 3;
    for (int gameLevel : {1, 2, 3}) EXPECT_FALSE(EquipmentScriptable::IsUnlocked(w, gameLevel)) << gameLevel;
    EXPECT_TRUE(EquipmentScriptable::IsUnlocked(w, 4));
    w._visibleAfterLevel = 0;
    EXPECT_TRUE(EquipmentScriptable::IsUnlocked(w, 1));
}

// Positions in the returned array carry meaning: for a weapon 0 is damage, 1 reloadSpeed, 2
// totalBullets and 3 magazineSize. Reordering the tracks in updateData() breaks the index checks
// below.
TEST(EquipmentAssets, TracksComeAsANewArrayEachTimeInTheKindsOrder) {
    std::string error;
    auto equipment = EquipmentScriptable::LoadFromFile(EquipmentPath(), &error);
    ASSERT_TRUE(equipment) << error;
    const WeaponData& w = equipment->weapons.front();
    auto a = w.updateData();
    auto b = w.updateData();
    // If the two calls shared storage, this write would show up as -1 in b[0], or in the weapon's
    // own damage track.
    a[0].value = -1.0f;
    EXPECT_EQ(b[0].value, w.damage.value);
    EXPECT_EQ(b[1].name, w.reloadSpeed.name);
    EXPECT_EQ(b[2].name, w.totalBullets.name);
    EXPECT_EQ(b[3].name, w.magazineSize.name);
    const GrenadeDate& g = equipment->grenades.front();
    auto gt = g.updateData();
    EXPECT_EQ(gt[1].name, g.radius.name);
    EXPECT_EQ(gt[3].name, g.effectedTime.name);
    const MeleeWeaponData& m = equipment->meleeWeapons.front();
    EXPECT_EQ(m.updateData()[3].name, m.bleedEffect.name);
}

TEST(EquipmentAssets, BrokenEquipmentIsRejectedWithTheFileAndTheField) {
    struct Case {
        const char* what;
        // The case edits the JSON and not a loaded object, because a missing member or a text in
        // place of a number cannot be expressed in the C++ structs.
        std::function<void(Json&)> breakIt;
        const char* field;
    };
    // The cases lean on the authored order and size of the lists: weapons[1] must be the Shotgun,
    // and there must be at least four weapons, three grenades and three melee weapons. Some
    // numbers sit just past a limit. 4294967296 is 2 to the power 32 and would become 0 if cut to
    // 32 bits. 400000000 fits an int by itself, so it is the price worked out for a later level
    // that does not. 3.0e38 is still a valid float, but two such steps pass the float maximum of
    // about 3.4e38.
    const Case cases[] = {
        {"name used by a weapon and a grenade", [](Json& j) { j["grenades"][1]["_name"] = "Shotgun"; },
         "grenades[1]._name: \"Shotgun\" is already the name of weapons[1]"},
        {"name used twice among melee weapons",
         [](Json& j) { j["meleeWeapons"][2]["_name"] = j["meleeWeapons"][0]["_name"]; }, "meleeWeapons[2]._name"},
        {"a track missing", [](Json& j) { j["weapons"][0].erase("magazineSize"); }, "weapons[0].magazineSize: missing"},
        {"a track member missing", [](Json& j) { j["grenades"][0]["count"].erase("maxLevel"); },
         "grenades[0].count.maxLevel: missing"},
        {"isPrimary neither 0 nor 1", [](Json& j) { j["weapons"][2]["isPrimary"] = 2; }, "weapons[2].isPrimary"},
        {"a wrong type", [](Json& j) { j["weapons"][0]["damage"]["value"] = "ten"; },
         "weapons[0].damage.value: wrong type"},
        {"a level above 32 bits", [](Json& j) { j["weapons"][0]["damage"]["level"] = 4294967296LL; },
         "weapons[0].damage.level: wrong type or out of range"},
        {"a price that leaves 32 bits", [](Json& j) { j["meleeWeapons"][0]["speed"]["updateLevelCost"] = 400000000; },
         "meleeWeapons[0].speed.updateLevelCost: the price at level"},
        {"a negative cost", [](Json& j) { j["weapons"][1]["reloadSpeed"]["updateLevelCost"] = -5; },
         "weapons[1].reloadSpeed.updateLevelCost: -5 is negative"},
        {"a negative price factor",
         [](Json& j) { j["weapons"][1]["reloadSpeed"]["updateLevelCostMultiply"] = -0.5; },
         "weapons[1].reloadSpeed.updateLevelCostMultiply"},
        {"a starting level below 1", [](Json& j) { j["grenades"][2]["radius"]["level"] = 0; },
         "grenades[2].radius.level: 0 is below 1"},
        {"a top level below the start", [](Json& j) { j["grenades"][2]["radius"]["maxLevel"] = 0; },
         "grenades[2].radius.maxLevel"},
        {"two tracks of one name", [](Json& j) { j["weapons"][0]["totalBullets"]["name"] = "Damage"; },
         "weapons[0].totalBullets.name: \"Damage\" is already the name of track damage"},
        {"an empty item name", [](Json& j) { j["weapons"][3]["_name"] = ""; }, "weapons[3]._name: empty"},
        {"a negative unlock day", [](Json& j) { j["grenades"][0]["_visibleAfterLevel"] = -1; },
         "grenades[0]._visibleAfterLevel"},
        {"a value that overflows by the top level",
         [](Json& j) { j["weapons"][0]["damage"]["updatePerLevel"] = 3.0e38; }, "weapons[0].damage.updatePerLevel"},
        {"no list of grenades", [](Json& j) { j.erase("grenades"); }, "grenades: missing"},
    };
    ScratchDir dir;
    const Json good = ReadJson(EquipmentPath());
    ASSERT_TRUE(good.is_object());
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the rejection comes from its own edit and not
        // from one left by an earlier case.
        Json j = good;
        c.breakIt(j);
        std::string path = dir / "EquipmentScriptable.json";
        WriteText(path, engine::json::Dump(j));
        std::string error;
        EXPECT_FALSE(EquipmentScriptable::LoadFromFile(path, &error)) << c.what;
        // rfind with start position 0 can match only at the very beginning, so this checks that
        // the message opens with the path of the file.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.what << ": " << error;
        // The expected text may be part of the message, which lets a case give just the field path
        // where the wording does not matter.
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
    }
}

// Validate() gathers faults into a list and goes on after the first. Three faults in three
// different lists must give three entries, in the order weapons, grenades, melee weapons.
TEST(EquipmentAssets, ValidationListsEveryFaultWithItsField) {
    std::string error;
    auto authored = EquipmentScriptable::LoadFromFile(EquipmentPath(), &error);
    ASSERT_TRUE(authored) << error;
    // The faults go into a copy, because the unbroken original is still needed below to load and
    // validate the starting progress.
    EquipmentScriptable equipment = *authored;
    equipment.weapons[0].damage.level = 0;
    equipment.grenades[1]._image.clear();
    equipment.meleeWeapons[0]._visibleAfterLevel = -1;
    std::vector<engine::AssetError> errors;
    equipment.Validate("equipment.json", errors);
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"equipment.json: weapons[0].damage.level: 0 is below 1",
                                               "equipment.json: grenades[1]._image: empty",
                                               "equipment.json: meleeWeapons[0]._visibleAfterLevel: -1 is negative"}));

    auto start = PlayerDataScriptable::LoadFromFile(StartPath(), *authored, &error);
    ASSERT_TRUE(start) << error;
    PlayerDataScriptable broken = *start;
    broken.playerData.coins = -1;
    broken.playerData.gameLevel = 0;
    // The list still holds the three equipment faults; emptying it makes the count of two below
    // stand for the starting progress alone.
    errors.clear();
    broken.Validate(*authored, "start.json", errors);
    ASSERT_EQ(errors.size(), 2u);
    // gameLevel is reported before coins although coins was broken first: the order is that of the
    // checks in Validate(), not of the edits.
    EXPECT_EQ(errors[0].field, "playerData.gameLevel");
    EXPECT_EQ(errors[1].field, "playerData.coins");
}

TEST(EquipmentAssets, UnreadableFilesAreRejectedWithTheFile) {
    ScratchDir dir;
    struct Case {
        const char* text;  // null: no file
        const char* says;
    };
    const Case cases[] = {{nullptr, "no such file"}, {"{\"weapons\": [", "not valid JSON"}, {"[]", "not a JSON object"}};
    for (const Case& c : cases) {
        std::string path = dir / "EquipmentScriptable.json";
        // Clears what the previous case wrote, so a null text really means no file wherever that
        // case stands in the table. Removing a file that does not exist is not an error here.
        std::filesystem::remove(path);
        if (c.text) WriteText(path, c.text);
        std::string error;
        EXPECT_FALSE(EquipmentScriptable::LoadFromFile(path, &error)) << c.says;
        // The reason has to follow the path directly, so the expected prefix is the path, a colon
        // with a space, and then the words of the case.
        EXPECT_EQ(error.rfind(path + ": " + c.says, 0), 0u) << error;  // the parser's details may follow
    }
}

// The equipment stays intact here, so a rejection must come from the progress file or from a name
// or level in it that does not fit the equipment.
TEST(EquipmentAssets, BrokenStartingProgressIsRejectedWithTheFileAndTheField) {
    std::string error;
    auto equipment = EquipmentScriptable::LoadFromFile(EquipmentPath(), &error);
    ASSERT_TRUE(equipment) << error;
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* field;
    };
    // Some of these names are real items in the wrong place: Shotgun exists but is a primary
    // weapon, and Knife exists but is no grenade. Looking up the name alone would accept both. The
    // level 99 case needs the Knife's Damage track to have a top level below 99.
    const Case cases[] = {
        {"an unknown weapon chosen", [](Json& j) { j["playerData"]["playerSet"]["primaryWeaponName"] = "Laser"; },
         "playerData.playerSet.primaryWeaponName: no such item \"Laser\""},
        {"a primary firearm in the secondary slot",
         [](Json& j) { j["playerData"]["playerSet"]["secondaryWeaponName"] = "Shotgun"; },
         "playerData.playerSet.secondaryWeaponName"},
        {"a melee weapon as grenade", [](Json& j) { j["playerData"]["playerSet"]["grenadeName"] = "Knife"; },
         "playerData.playerSet.grenadeName"},
        {"negative coins", [](Json& j) { j["playerData"]["coins"] = -10; }, "playerData.coins: -10 is negative"},
        {"day 0", [](Json& j) { j["playerData"]["gameLevel"] = 0; }, "playerData.gameLevel"},
        {"an upgrade of an unknown item",
         [](Json& j) {
             // The whole list is replaced, so the faulty entry is at index 0 whatever the authored
             // progress holds.
             j["playerData"]["equipmentSetData"] = Json::parse(R"([{"name":"Laser","updateData":[]}])");
         },
         "playerData.equipmentSetData[0].name: no such item \"Laser\""},
        {"an upgrade past the top level",
         [](Json& j) {
             j["playerData"]["equipmentSetData"] =
                 Json::parse(R"([{"name":"Knife","updateData":[{"name":"Damage","level":99}]}])");
         },
         "playerData.equipmentSetData[0].updateData[0].level: 99 is outside"},
        {"a member missing", [](Json& j) { j["playerData"].erase("coins"); }, "playerData.coins: missing"},
    };
    ScratchDir dir;
    const Json good = ReadJson(StartPath());
    for (const Case& c : cases) {
        Json j = good;
        c.breakIt(j);
        std::string path = dir / "PlayerDataScriptable.json";
        WriteText(path, engine::json::Dump(j));
        std::string err;
        EXPECT_FALSE(PlayerDataScriptable::LoadFromFile(path, *equipment, &err)) << c.what;
        EXPECT_EQ(err.rfind(path + ": ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.field), std::string::npos) << c.what << ": " << err;
    }
}

TEST(EquipmentAssets, InstallingWithABrokenAssetPlacesNothingAndSaysWhy) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "data");
    std::filesystem::copy_file(StartPath(), dir / "data/PlayerDataScriptable.json");
    // An empty object is valid JSON, so it passes the parser and fails at the first required list,
    // weapons. The progress file beside it is an intact copy, which leaves the equipment as the
    // one cause.
    WriteText(dir / "data/EquipmentScriptable.json", "{}");
    engine::World world;
    DataControllerSetup setup;
    setup.assetDir = dir.str();
    std::string error;
    EXPECT_EQ(InstallDataController(world, setup, &error), nullptr);
    EXPECT_NE(error.find("EquipmentScriptable.json: weapons: missing"), std::string::npos) << error;
    // Checking the null result is not enough: an object created before the assets were checked
    // would remain in the world and be counted here.
    EXPECT_EQ(world.liveObjectCount(), 0u);
}

}  // namespace
}  // namespace Quellmarch
