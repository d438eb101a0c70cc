/*
 * Checks loading of the weapon handling data against the authored assets. Authored reads the
 * catalog, palette, characters and equipment list that ArmoryLibrary::Load needs, and each test
 * then loads a fresh library from them. The first test expects the authored files to load and
 * match the equipment by name. The second breaks one value at a time in a temporary copy, and the
 * third adds an equipment item that has no handling entry. Failures are judged by the file, field
 * or message of the reported errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "combat/definitions/CharacterLibrary.h"
#include "combat/definitions/MaterialPalette.h"
#include "combat/definitions/TemplateCatalog.h"
#include "combat/weapons/ArmoryLibrary.h"
#include "data/EquipmentScriptable.h"
#include "engine/core/Json.h"

using namespace Character_Controller;

namespace {

struct Authored {
    TemplateCatalog catalog;
    MaterialPalette palette;
    CharacterLibrary characters;
    std::shared_ptr<const Quellmarch::EquipmentScriptable> equipment;
    // The catalog and palette are loaded first because the character library is given both. The
    // tests assert equipment before they dereference it, so an unreadable equipment file ends a
    // test there.
    Authored() {
        const std::filesystem::path dir(QM_ASSET_DIR);
        std::vector<engine::AssetError> errors;
        catalog.Load(dir / "templates.json", errors);
        palette.Load(dir / "materials.json", errors);
        characters.Load(dir, catalog, palette);
        std::string error;
        equipment = Quellmarch::EquipmentScriptable::LoadFromFile((dir / "data" / "EquipmentScriptable.json").string(), &error);
    }
};

std::string AllErrors(const std::vector<engine::AssetError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.Text() + "\n";
    return s;
}

}  // namespace

// Walks from the equipment to the armory, so an item added to the equipment data without a
// handling entry of the same name fails here, with the name printed.
TEST(Armory, AuthoredHandlingCoversTheEquipmentAndLoadsClean) {
    Authored a;
    ASSERT_TRUE(a.equipment);
    ArmoryLibrary armory;
    EXPECT_TRUE(armory.Load(QM_ASSET_DIR, *a.equipment, a.catalog, a.characters)) << AllErrors(armory.errors());
    for (const auto& w : a.equipment->weapons) EXPECT_NE(armory.FindFirearm(w.name()), nullptr) << w.name();
    for (const auto& g : a.equipment->grenades) EXPECT_NE(armory.FindGrenade(g.name()), nullptr) << g.name();
    for (const auto& m : a.equipment->meleeWeapons) EXPECT_NE(armory.FindMelee(m.name()), nullptr) << m.name();
    // Fatal on purpose: the next two lines dereference the result.
    ASSERT_NE(armory.FindFirearm("Shotgun"), nullptr);
    EXPECT_GT(armory.FindFirearm("Shotgun")->shotgunSpreadBullets, 1);
    EXPECT_EQ(armory.FindFirearm("Shotgun")->family, "shotgun");
}

TEST(Armory, BrokenEntriesAreNamedByFileAndField) {
    // The pointer is a JSON Pointer that says where to put the bad value, while field is the same
    // place in the loader's own notation: /firearms/1/fireRate is reported as
    // firearms[1].fireRate. The indices refer to the order of entries in the authored files.
    struct Case { const char* file; const char* pointer; engine::json::Value value; const char* field; };
    const std::vector<Case> cases = {
        {"firearms.json", "/firearms/0/name", "Laser Rifle", "firearms[0].name"},
        {"firearms.json", "/firearms/1/fireRate", 0, "firearms[1].fireRate"},
        {"firearms.json", "/firearms/1/shotgunSpreadBullets", 0, "firearms[1].shotgunSpreadBullets"},
        {"firearms.json", "/firearms/2/projectile", "rocket", "firearms[2].projectile"},
        {"firearms.json", "/firearms/3/fireAccuracy", "wide", "firearms[3].fireAccuracy"},
        {"grenades.json", "/grenades/0/effect/projectileEffect", "Boom", "grenades[0].effect.projectileEffect"},
        {"grenades.json", "/grenades/1/effect/impactParticle", "NoSuchBurst", "grenades[1].effect.impactParticle"},
        {"grenades.json", "/grenades/2/effect/effectAreaParticle", "NoSuchArea", "grenades[2].effect.effectAreaParticle"},
        {"melee.json", "/melee/0/range", 0, "melee[0].range"},
        {"impacts.json", "/impacts/0/surfaceLayers/0", "Lava", "impacts[0].surfaceLayers[0]"},
        {"impacts.json", "/impacts/1/impactSound", engine::json::Value::array(), "impacts[1].impactSound"},
        {"pickups.json", "/pickups/0/itemsEffect", "Armour", "pickups[0].itemsEffect"},
        {"explosives.json", "/barrels/0/maxTime", 0.01, "barrels[0].maxTime"},
        {"explosives.json", "/gasTanks/0/destroyedGasTankPrefab", "Crater", "gasTanks[0].destroyedGasTankPrefab"},
    };
    Authored a;
    ASSERT_TRUE(a.equipment);
    for (const Case& c : cases) {
        // Each case starts from a new copy, so the value broken by the case before cannot cause
        // this one's error. Clearing the directory first also removes what an aborted run left
        // behind.
        const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qm_armory_broken";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(std::filesystem::path(QM_ASSET_DIR) / "weapons", dir / "weapons");
        const std::filesystem::path file = dir / "weapons" / c.file;
        engine::json::Value doc;
        {
            // The inner block closes the input stream before the same file is opened for writing.
            std::ifstream in(file);
            doc = engine::json::Value::parse(in);
        }
        doc[engine::json::Value::json_pointer(c.pointer)] = c.value;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(file) << doc.dump(2);
        ArmoryLibrary armory;
        EXPECT_FALSE(armory.Load(dir, *a.equipment, a.catalog, a.characters)) << c.pointer;
        const auto& errors = armory.errors();
        // Other errors may accompany the expected one. It is enough that one entry carries both
        // the full path of the broken file and the field.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const engine::AssetError& e) {
            return e.file == file.string() && e.field == c.field;
        });
        EXPECT_TRUE(named) << c.pointer << "\n" << AllErrors(errors);
        std::filesystem::remove_all(dir);
    }
}

TEST(Armory, AnEquipmentItemWithoutHandlingIsNamed) {
    Authored a;
    ASSERT_TRUE(a.equipment);
    // The loaded equipment is const, so a copy is changed. The added weapon repeats the first one
    // except for its name, which leaves the missing handling entry as the sole difference.
    auto more = std::make_shared<Quellmarch::EquipmentScriptable>(*a.equipment);
    more->weapons.push_back(more->weapons.front());
    more->weapons.back()._name = "Flare Gun";
    ArmoryLibrary armory;
    EXPECT_FALSE(armory.Load(QM_ASSET_DIR, *more, a.catalog, a.characters));
    ASSERT_FALSE(armory.errors().empty());
    EXPECT_EQ(armory.errors()[0].field, "firearms");
    EXPECT_NE(armory.errors()[0].message.find("Flare Gun"), std::string::npos);
    // A failed load must leave no firearms behind, even though the files themselves are the
    // authored ones.
    EXPECT_TRUE(armory.firearms().empty());
}
