// The stored document of the progress record: its exact bytes and its reading rules.

#include <gtest/gtest.h>

#include "data/CloudSaveService.h"
#include "data/DataController.h"
#include "data/GameUtils.h"
#include "data/PlayerData.h"
#include "engine/core/Json.h"

namespace Quellmarch {
namespace {

using Controllers::DataController;

// Checks the stored form of the progress record from both sides: the writer's text is compared
// exactly, and the reader is given partial, oddly spelled or broken documents. Reading goes
// through CloudSaveService::Parse, which gives a status, a record and a report; the report then
// goes to DataController::CorrectStoredValues, so that trouble met while parsing is named along
// with values out of range. Several tests write the parsed record again, because the next save
// shows which members were kept, defaulted or dropped.
PlayerData FullRecord() {
    PlayerData p;
    p.gameLevel = 12;
    p.playerLevel = 4;
    p.levelProgress = 150;
    p.coins = 2375;
    p.playerSet = PlayerSetData{"Shotgun", "Pistol", "Knife", "Fire Grenade"};
    // The three elements cover different shapes: named tracks, a track without a name, and an item
    // with an empty track list.
    p.equipmentSetData = std::vector<EquipmentSetData>{
        {"Shotgun", {UpdateSetData{"Damage", 3}, UpdateSetData{"Magazine", 2}}},
        {"Knife", {UpdateSetData{std::nullopt, 2}}},
        {"Empty", {}},
    };
    return p;
}

TEST(PlayerDataDocument, FreshRecordIsWrittenWithNullsInPlace) {
    // Absent optionals are written as null, not left out, so a fresh record already has all its
    // members. Both levels start at 1, progress and coins at 0.
    EXPECT_EQ(engine::json::ToJson(PlayerData{}),
              R"({"gameLevel":1,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":null,"equipmentSetData":null})");
}

TEST(PlayerDataDocument, FullRecordIsWrittenInDeclarationOrderWithoutWhiteSpace) {
    // The whole text is compared, so a reordered member or an added space fails here. A missing
    // track name becomes null while an empty track list becomes [], and the two stay distinct.
    EXPECT_EQ(engine::json::ToJson(FullRecord()),
              R"({"gameLevel":12,"playerLevel":4,"levelProgress":150,"coins":2375,)"
              R"("playerSet":{"primaryWeaponName":"Shotgun","secondaryWeaponName":"Pistol",)"
              R"("meleeWeaponName":"Knife","grenadeName":"Fire Grenade"},)"
              R"("equipmentSetData":[{"name":"Shotgun","updateData":[{"name":"Damage","level":3},)"
              R"({"name":"Magazine","level":2}]},{"name":"Knife","updateData":[{"name":null,"level":2}]},)"
              R"({"name":"Empty","updateData":[]}]})");
}

TEST(PlayerDataDocument, StringsEscapeQuotesBackslashesAndControlsButKeepOtherLetters) {
    PlayerData p;
    p.playerSet = PlayerSetData{"Say \"hi\"", "back\\slash", "tab\tnew\nline", "Flamméwerfer ✓"};
    std::string doc = engine::json::ToJson(p);
    // In a raw literal the backslash stands for itself, so this looks for the escaped quotes
    // exactly as the document holds them.
    EXPECT_NE(doc.find(R"("primaryWeaponName":"Say \"hi\"")"), std::string::npos) << doc;
    EXPECT_NE(doc.find(R"("secondaryWeaponName":"back\\slash")"), std::string::npos) << doc;
    EXPECT_NE(doc.find(R"("meleeWeaponName":"tab\tnew\nline")"), std::string::npos) << doc;
    EXPECT_NE(doc.find("\"grenadeName\":\"Flamméwerfer ✓\""), std::string::npos) << doc;
    PlayerData back;
    ASSERT_TRUE(engine::json::FromJson(doc, back));
    EXPECT_EQ(back, p);
}

TEST(PlayerDataDocument, ReadingMatchesNamesDropsUnknownMembersAndDefaultsMissingOnes) {
    struct Case {
        const char* name;
        const char* document;
        const char* savedAgain;
    };
    // In the GAMELEVEL case matching ignores case at both nesting levels, and the rewrite restores
    // the declared spelling while the three weapons not named become null. An empty grenadeName
    // stays "" and is not turned into null.
    const Case cases[] = {
        {"missing members keep the defaults", R"({"coins":40})",
         R"({"gameLevel":1,"playerLevel":1,"levelProgress":0,"coins":40,"playerSet":null,"equipmentSetData":null})"},
        {"unknown members are dropped at the next save", R"({"gameLevel":3,"version":7,"extra":{"a":[1]}})",
         R"({"gameLevel":3,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":null,"equipmentSetData":null})"},
        {"names are read ignoring case", R"({"GAMELEVEL":4,"PlayerSet":{"grenadename":"Fire Grenade"}})",
         R"({"gameLevel":4,"playerLevel":1,"levelProgress":0,"coins":0,)"
         R"("playerSet":{"primaryWeaponName":null,"secondaryWeaponName":null,"meleeWeaponName":null,)"
         R"("grenadeName":"Fire Grenade"},"equipmentSetData":null})"},
        {"an exact name wins over one that differs in case", R"({"Coins":1,"coins":2})",
         R"({"gameLevel":1,"playerLevel":1,"levelProgress":0,"coins":2,"playerSet":null,"equipmentSetData":null})"},
        {"a document without upgrades keeps none", R"({"equipmentSetData":null,"gameLevel":2})",
         R"({"gameLevel":2,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":null,"equipmentSetData":null})"},
        // A name may be stored as null: read as none, written back as null, so nothing changes.
        {"null names round-trip",
         R"({"gameLevel":2,"playerLevel":1,"levelProgress":0,"coins":5,"playerSet":{"primaryWeaponName":null,)"
         R"("secondaryWeaponName":"Pistol","meleeWeaponName":null,"grenadeName":""},"equipmentSetData":null})",
         R"({"gameLevel":2,"playerLevel":1,"levelProgress":0,"coins":5,"playerSet":{"primaryWeaponName":null,)"
         R"("secondaryWeaponName":"Pistol","meleeWeaponName":null,"grenadeName":""},"equipmentSetData":null})"},
    };
    for (const Case& c : cases) {
        auto load = CloudSaveService::Parse<PlayerData>(c.document);
        // Must be an ASSERT: the next line dereferences the record, which is only sure to be there
        // once the status is Loaded.
        ASSERT_EQ(load.status, SavedGameLoadStatus::Loaded) << c.name;
        EXPECT_EQ(engine::json::ToJson(*load.record), c.savedAgain) << c.name;
    }
}

TEST(PlayerDataDocument, TellsNoSavedGameFromBytesThatAreNoRecord) {
    struct Case {
        const char* bytes;
        SavedGameLoadStatus status;
    };
    // Empty input and a null literal, with or without blanks around it, mean no saved game, but
    // blanks alone are NotReadable. {} is a record made wholly of defaults. Valid JSON that is not
    // an object is refused too, and so is a string with the byte 0xff, which cannot occur in
    // UTF-8.
    const Case cases[] = {
        {"", SavedGameLoadStatus::NoSavedGame},
        {"null", SavedGameLoadStatus::NoSavedGame},
        {" null ", SavedGameLoadStatus::NoSavedGame},
        {"{}", SavedGameLoadStatus::Loaded},
        {R"({"gameLevel":2)", SavedGameLoadStatus::NotReadable},
        {"not json at all", SavedGameLoadStatus::NotReadable},
        {"   ", SavedGameLoadStatus::NotReadable},
        {"[1,2]", SavedGameLoadStatus::NotReadable},
        {"5", SavedGameLoadStatus::NotReadable},
        {"\"text\"", SavedGameLoadStatus::NotReadable},
        {"{\"coins\":\"\xff\"}", SavedGameLoadStatus::NotReadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloudSaveService::Parse<PlayerData>(c.bytes).status, c.status) << "bytes: " << c.bytes;
    }
}

TEST(PlayerDataDocument, StoredValuesOutsideTheirRangesAreCorrectedAndEachCorrectionIsNamed) {
    struct Case {
        const char* document;
        // Upper limit for gameLevel: with 25, a stored 40 becomes 25.
        int days;
        const char* corrected;  // as saved afterwards
        // Fragments expected in the correction lines, one per line and in the same order.
        std::vector<const char*> lines;
    };
    // The first case gives playerSet as {} because a null one is corrected too and would add a
    // line. 4294967296 is 2^32, too big for 32 bits: it is reported as unreadable and coins
    // becomes 0. A null updateData turns into an empty list, but a null equipmentSetData stays
    // null and adds no line.
    const Case cases[] = {
        {R"({"gameLevel":0,"playerLevel":0,"levelProgress":-5,"coins":-1,"playerSet":{}})", 10,
         R"({"gameLevel":1,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":{"primaryWeaponName":null,)"
         R"("secondaryWeaponName":null,"meleeWeaponName":null,"grenadeName":null},"equipmentSetData":null})",
         {"gameLevel 0", "playerLevel 0", "levelProgress -5", "coins -1"}},
        {R"({"gameLevel":40,"playerSet":null})", 25,
         R"({"gameLevel":25,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":{"primaryWeaponName":null,)"
         R"("secondaryWeaponName":null,"meleeWeaponName":null,"grenadeName":null},"equipmentSetData":null})",
         {"gameLevel 40 is outside 1 to 25; using 25", "playerSet is null"}},
        {R"({"coins":4294967296,"playerSet":{},"equipmentSetData":[{"name":"Knife","updateData":null}]})", 3,
         R"({"gameLevel":1,"playerLevel":1,"levelProgress":0,"coins":0,"playerSet":{"primaryWeaponName":null,)"
         R"("secondaryWeaponName":null,"meleeWeaponName":null,"grenadeName":null},)"
         R"("equipmentSetData":[{"name":"Knife","updateData":[]}]})",
         {"coins could not be read", "equipmentSetData[0].updateData could not be read"}},
    };
    for (const Case& c : cases) {
        auto load = CloudSaveService::Parse<PlayerData>(c.document);
        ASSERT_EQ(load.status, SavedGameLoadStatus::Loaded) << c.document;
        // Corrects the record in place. The parse report is needed because an unreadable value
        // leaves only its default behind: the oversized coins are a plain 0 by now, which looks
        // like a valid amount.
        auto lines = DataController::CorrectStoredValues(*load.record, c.days, &load.report);
        EXPECT_EQ(engine::json::ToJson(*load.record), c.corrected) << c.document;
        // Equal sizes rule out an unexpected extra correction and keep the index into c.lines
        // within bounds.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.document;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << c.document << "\n  line: " << lines[i];
        // A corrected record needs no correction the next time it is read.
        auto again = CloudSaveService::Parse<PlayerData>(engine::json::ToJson(*load.record));
        EXPECT_TRUE(DataController::CorrectStoredValues(*again.record, c.days, &again.report).empty()) << c.document;
    }
}

TEST(PlayerDataDocument, DeepCloneSharesNothingWithItsSource) {
    const PlayerData source = FullRecord();
    // The copy is changed below in a nested list and in a string inside an optional, the places
    // where a shallow copy could still share data. The source must keep its 2 Shotgun tracks and
    // its grenade name.
    PlayerData copy = GameUtils::DeepClone(source);
    EXPECT_EQ(copy, source);
    (*copy.equipmentSetData)[0].updateData.push_back(UpdateSetData{"Ammo", 2});
    copy.playerSet->grenadeName = "";
    EXPECT_EQ((*source.equipmentSetData)[0].updateData.size(), 2u);
    EXPECT_EQ(source.playerSet->grenadeName, "Fire Grenade");
}

}  // namespace
}  // namespace Quellmarch
