/*
 * Exercises the data side of zombie kinds: how a kind dresses a zombie object, and how the JSON
 * for kinds, projectiles and materials is read or refused. The skin tests build a small world,
 * call ApplyRandomSkin, then read back which children are active and what material each carries.
 * The loading tests fill the template catalogue and the material palette first, because the
 * character library takes both when it loads. The error tests write faulty JSON under the
 * temporary directory and compare the reported field paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/definitions/CharacterLibrary.h"
#include "combat/definitions/MaterialPalette.h"
#include "combat/definitions/TemplateCatalog.h"
#include "combat/definitions/ZombieScriptable.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/SkinnedMeshRenderer.h"

using namespace Character_Controller;
using engine::GameObject;

namespace {

// Builds a new material on each call, so the skin tests compare materials by name and not by
// pointer.
engine::MaterialRef Named(const char* name) { return std::make_shared<engine::Material>(name); }

// A zombie with a "Skins" child holding the named skin children, each with a
// skinned mesh renderer in its authored material, except "NoRenderer".
struct ZombieFixture {
    // The plain pointers below refer to objects created in this world, so they are of use only
    // while the fixture lives.
    engine::World world;
    GameObject* zombie;
    // Keyed by name: a repeated name would still create two children, but only the later one could
    // be looked up here.
    std::map<std::string, GameObject*> skins;

    // Takes the skin names and a seed. The default seed keeps the random choice the same from run
    // to run, while the variety test passes its own.
    explicit ZombieFixture(std::vector<std::string> names, uint64_t seed = 1) : world(seed) {
        zombie = world.CreateObject("Zombie");
        GameObject* holder = world.CreateObject("Skins", &zombie->transform());
        for (const auto& n : names) {
            GameObject* skin = world.CreateObject(n, &holder->transform());
            if (n != "NoRenderer") skin->AddComponent<engine::SkinnedMeshRenderer>()->SetMaterial(Named("Authored"));
            skins[n] = skin;
        }
    }
    // Reads each child's own active flag, not that of its parents. A set makes the comparison
    // independent of the order in which the skins were created.
    std::set<std::string> Shown() const {
        std::set<std::string> out;
        for (const auto& [n, g] : skins)
            if (g->activeSelf()) out.insert(n);
        return out;
    }
    // Gives an empty string both for a skin without a renderer and for a renderer without a
    // material. A name the fixture was not given makes at() throw, so a misspelt skin fails
    // loudly.
    std::string Material(const std::string& skin) const {
        auto* r = skins.at(skin)->GetComponent<engine::SkinnedMeshRenderer>();
        return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
    }
};

}  // namespace

// The chosen name is matched as a prefix of the child's name. "Worker" therefore shows "Worker"
// and "WorkerHead", while "Work" stays hidden because it is shorter than the chosen name.
TEST(ZombieScriptable, ShowsEverySkinThatBeginsWithTheChosenName) {
    ZombieFixture f({"Worker", "WorkerHead", "Nurse", "Work"});
    ZombieScriptable kind;
    kind.skins = {"Worker"};
    kind.skinColors = {Named("Pale"), Named("Grey")};
    // The flag selects the list to draw from: false means skins, true means fakeSkins.
    kind.ApplyRandomSkin(*f.zombie, false);
    EXPECT_EQ(f.Shown(), (std::set<std::string>{"Worker", "WorkerHead"}));
    // Each shown skin gets a colour of the kind; hidden ones keep theirs.
    for (const char* shown : {"Worker", "WorkerHead"})
        EXPECT_TRUE(f.Material(shown) == "Pale" || f.Material(shown) == "Grey") << shown;
    EXPECT_EQ(f.Material("Nurse"), "Authored");
    EXPECT_EQ(f.Material("Work"), "Authored");
}

// An empty colour list means the shown skin is left in the material it already had, not stripped
// of it.
TEST(ZombieScriptable, WithoutColoursTheSkinsKeepTheirMaterials) {
    ZombieFixture f({"Worker", "NoRenderer"});
    ZombieScriptable kind;
    kind.skins = {"Worker"};
    kind.ApplyRandomSkin(*f.zombie, false);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Worker"});
    EXPECT_EQ(f.Material("Worker"), "Authored");
    // A shown child without a skinned mesh just shows.
    ZombieFixture g({"NoRenderer"});
    kind.skins = {"NoRenderer"};
    // With a colour on offer, the absent renderer is the only thing that can keep it from being
    // applied.
    kind.skinColors = {Named("Pale")};
    kind.ApplyRandomSkin(*g.zombie, false);
    EXPECT_EQ(g.Shown(), std::set<std::string>{"NoRenderer"});
}

TEST(ZombieScriptable, DisguisedZombiesWearAFakeSkin) {
    ZombieFixture f({"Paramedic", "Citizen_Male"});
    ZombieScriptable kind;
    kind.skins = {"Paramedic"};
    kind.fakeSkins = {"Citizen"};
    kind.ApplyRandomSkin(*f.zombie, true);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Citizen_Male"});
    // Dressing the same zombie again has to take the earlier choice off as well as put the new one
    // on; otherwise both children would be shown here.
    kind.ApplyRandomSkin(*f.zombie, false);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Paramedic"});
}

// Two skins in three colours allow six looks. Each seed gets a fresh world, so the differences
// come from the seed and not from repeated draws in one world.
TEST(ZombieScriptable, TwoZombiesOfAKindMayLookDifferent) {
    ZombieScriptable kind;
    kind.skins = {"Male", "Female"};
    kind.skinColors = {Named("Pale"), Named("Grey"), Named("Rot")};
    std::set<std::string> looks;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        ZombieFixture f({"Male", "Female"}, seed);
        kind.ApplyRandomSkin(*f.zombie, false);  // the world's cosmetic stream
        // Exactly one child may show, since neither name is a prefix of the other. The line after
        // it also needs the set not to be empty.
        ASSERT_EQ(f.Shown().size(), 1u);
        const std::string skin = *f.Shown().begin();
        looks.insert(skin + "/" + f.Material(skin));
    }
    // One skin in all its colours gives only three looks, so a fourth proves that both skins turn
    // up and that the colour varies too.
    EXPECT_GT(looks.size(), 3u);
}

// Each of the three calls lacks something different and must log exactly one error, then return
// without changing the zombie.
TEST(ZombieScriptable, NothingToWearIsAnErrorNotACrash) {
    int errors = 0;
    // The comparison adds one for a message of level Error and nothing for other levels, so a
    // warning would not upset the count.
    auto sub =
        engine::Log::Subscribe([&](engine::LogLevel l, std::string_view) { errors += l == engine::LogLevel::Error; });
    ZombieFixture f({"Worker"});
    ZombieScriptable kind;
    kind.ApplyRandomSkin(*f.zombie, false);  // no skins
    // The ordinary list is filled now, so the next call can fail only for want of a disguise:
    // fakeSkins does not fall back to skins.
    kind.skins = {"Worker"};
    kind.ApplyRandomSkin(*f.zombie, true);  // no fake skins
    engine::World world;
    GameObject* bare = world.CreateObject("Bare");
    kind.ApplyRandomSkin(*bare, false);  // no "Skins" child
    // The callback holds a reference to the local counter, so the subscription is ended before the
    // count is read and the locals go away.
    sub.Disconnect();
    EXPECT_EQ(errors, 3);
    // The child was active from its creation and neither failed call hid it.
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Worker"});
}

// Pins the values a definition has before any file is read. Changing a default here changes what
// an asset means when it omits that field.
TEST(CharacterDefinitions, NewAssetsHaveTheirDefaults) {
    ZombieScriptable z;
    EXPECT_EQ(z.name, "Dummy");
    EXPECT_EQ(z.givenCoins, 1);
    EXPECT_EQ(z.givenXP, 10);
    EXPECT_EQ(z.visibleInLevel, 1);
    EXPECT_EQ(z.outlineColor, (ColorRGBA{255, 255, 255, 0}));
    EXPECT_EQ(z.health, 100.0f);
    EXPECT_EQ(z.damage, 10.0f);
    EXPECT_EQ(z.minSpeed, 1.0f);
    EXPECT_EQ(z.maxSpeed, 2.0f);
    EXPECT_EQ(z.specialist, SpecialistKind::None);
    EXPECT_EQ(z.abilityCooldown, 10.0f);
    ProjectileScriptable p;
    EXPECT_EQ(p.colliderRadius, 1.0f);
    EXPECT_EQ(p.collideOffset, 0.15f);
    // The default mapping reads a kind back as written.
    z.specialist = SpecialistKind::Detonator;
    z.skins = {"Miner"};
    ZombieScriptable back;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(z), back));
    // Comparing the two JSON forms covers the mapped fields in one go. A field left out of the
    // mapping would be absent from both sides, which is why the specialist is also checked
    // directly.
    EXPECT_EQ(engine::json::ToJson(back), engine::json::ToJson(z));
    EXPECT_EQ(back.specialist, SpecialistKind::Detonator);
}

TEST(CharacterDefinitions, AuthoredAssetsLoadClean) {
    const std::filesystem::path dir(QM_ASSET_DIR);
    std::vector<engine::AssetError> errors;
    TemplateCatalog catalog;
    ASSERT_TRUE(catalog.Load(dir / "templates.json", errors));
    MaterialPalette palette;
    ASSERT_TRUE(palette.Load(dir / "materials.json", errors));
    CharacterLibrary library;
    // The result is kept instead of asserted at once, so that the errors can be joined into the
    // failure message first.
    bool ok = library.Load(dir, catalog, palette);
    std::string all;
    for (const auto& e : library.errors()) all += e.Text() + "\n";
    EXPECT_TRUE(ok) << all;
    // A lower bound, so that adding another kind does not break the test.
    EXPECT_GE(library.zombies().size(), 15u);
    EXPECT_FALSE(library.champion().name.empty());
    // ASSERT and not EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(library.FindProjectile("bullet"));
    EXPECT_EQ(library.FindProjectile("bullet")->projectileObject, "BulletTracer");
    ASSERT_TRUE(library.FindZombie("walker"));
    EXPECT_EQ(library.FindZombie("walker")->name, "Walker");
    // Skin colours arrive as the palette's own materials.
    const ZombieScriptable& walker = *library.FindZombie("walker");
    // The two lists run in parallel, one material for each colour name. Equal sizes are required
    // before the loop indexes both.
    ASSERT_EQ(walker.skinColors.size(), walker.skinColorNames.size());
    for (size_t i = 0; i < walker.skinColors.size(); ++i)
        EXPECT_EQ(walker.skinColors[i], palette.Find(walker.skinColorNames[i]));
}

// Puts one faulty kind beside sound assets in each round and expects a single error that names the
// file and the field.
TEST(CharacterDefinitions, BrokenZombieKindsAreReportedByFileAndField) {
    struct Case {
        const char* what;
        const char* text;
        // Path of the field the error must name; list entries carry an index counted from zero.
        const char* field;
    };
    // Each text is wrong in one way only, because the loop demands exactly one error. The healer
    // has fake skins so that only the missing sound is left to report, and the colour case puts a
    // known name at index 0 so that the error must point to index 1. Reversed speeds, 3 to 2, are
    // reported on the maximum.
    const Case cases[] = {
        {"wrong type",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 0, "visibleInLevel": 1, "health": "lots"})",
         "health"},
        {"kind out of range",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 20, "visibleInLevel": 1})", "specialist"},
        {"no skins", R"({"name": "A", "description": "x", "skins": [], "specialist": 0, "visibleInLevel": 1})",
         "skins"},
        {"missing skins", R"({"name": "A", "description": "x", "specialist": 0, "visibleInLevel": 1})", "skins"},
        {"disguisable without fake skins",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 11, "visibleInLevel": 1})", "fakeSkins"},
        {"healer without a sound",
         R"({"name": "A", "description": "x", "skins": ["S"], "fakeSkins": ["F"], "specialist": 1, "visibleInLevel": 1})",
         "abilitySounds"},
        {"speeds reversed",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 0, "visibleInLevel": 1, "minSpeed": 3, "maxSpeed": 2})",
         "maxSpeed"},
        {"unknown effect",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 0, "visibleInLevel": 1, "abilityEffect": "Sparkles"})",
         "abilityEffect"},
        {"unknown skin colour",
         R"({"name": "A", "description": "x", "skins": ["S"], "skinColors": ["ZombieSkin_Pale", "Plaid"], "specialist": 0, "visibleInLevel": 1})",
         "skinColors[1]"},
        {"introduced on day 0",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 0, "visibleInLevel": 0})",
         "visibleInLevel"},
    };
    const std::filesystem::path src(QM_ASSET_DIR);
    // Catalogue and palette are loaded once, since the cases differ only in the zombie file.
    std::vector<engine::AssetError> catalogErrors;
    TemplateCatalog catalog;
    ASSERT_TRUE(catalog.Load(src / "templates.json", catalogErrors));
    MaterialPalette palette;
    ASSERT_TRUE(palette.Load(src / "materials.json", catalogErrors));
    for (const Case& c : cases) {
        const auto dir = std::filesystem::path(testing::TempDir()) / "qm_zombie_errors";
        // The directory has the same name in each round, and a failed ASSERT leaves it behind, so
        // it is emptied before use.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "zombies");
        // The copied assets are sound, so whatever the library reports comes from the broken file.
        std::filesystem::copy(src / "zombies" / "walker.json", dir / "zombies" / "walker.json");
        std::filesystem::copy(src / "champion.json", dir / "champion.json");
        std::filesystem::copy(src / "projectiles", dir / "projectiles");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(dir / "zombies" / "broken.json") << c.text;
        CharacterLibrary library;
        EXPECT_FALSE(library.Load(dir, catalog, palette)) << c.what;
        ASSERT_EQ(library.errors().size(), 1u) << c.what << ": " << library.errors().front().Text();
        EXPECT_EQ(library.errors()[0].file, (dir / "zombies" / "broken.json").string()) << c.what;
        EXPECT_EQ(library.errors()[0].field, c.field) << c.what;
        // The good kind is kept; the broken one is not.
        EXPECT_TRUE(library.FindZombie("walker")) << c.what;
        EXPECT_FALSE(library.FindZombie("broken")) << c.what;
        std::filesystem::remove_all(dir);
    }
}

// The first half checks lookups in the authored palette, the second how a faulty file is reported.
TEST(MaterialPalette, BuildsOneSharedMaterialPerName) {
    std::vector<engine::AssetError> errors;
    MaterialPalette palette;
    ASSERT_TRUE(palette.Load(std::filesystem::path(QM_ASSET_DIR) / "materials.json", errors));
    engine::MaterialRef sky = palette.Find("Sky_Clear");
    ASSERT_TRUE(sky);
    // Equality of the pointers: a second lookup returns the same material, so a change made
    // through one holder is seen by the others.
    EXPECT_EQ(sky, palette.Find("Sky_Clear"));
    EXPECT_EQ(sky->shader, "Sky");
    EXPECT_TRUE(sky->HasColor("_SkyTint"));
    EXPECT_TRUE(sky->HasFloat("_EnableCloudsRotation"));
    // An unknown name gives an empty reference, so callers have to test the result.
    EXPECT_FALSE(palette.Find("Plaid"));

    const auto file = std::filesystem::path(testing::TempDir()) / "qm_materials.json";
    std::ofstream(file)
        << R"({"materials": [{"name": "A"}, {"name": ""}, {"name": "A"}, {"name": "B", "color": "red"}]})";
    MaterialPalette broken;
    std::vector<engine::AssetError> found;
    EXPECT_FALSE(broken.Load(file, found));
    ASSERT_EQ(found.size(), 1u);  // the wrong type stops the read before names are checked
    EXPECT_EQ(found[0].field, "materials[3].color");
    // Opening the stream again replaces the earlier text. With the wrong type gone, the name
    // checks run through the whole list: entry 1 is empty and entry 2 repeats entry 0, so both are
    // reported.
    std::ofstream(file) << R"({"materials": [{"name": "A"}, {"name": ""}, {"name": "A"}]})";
    found.clear();
    EXPECT_FALSE(broken.Load(file, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].field, "materials[1].name");
    EXPECT_EQ(found[1].field, "materials[2].name");
    // Nothing of a refused file is kept, not even the valid first entry.
    EXPECT_EQ(broken.size(), 0u);
    std::filesystem::remove(file);
}
