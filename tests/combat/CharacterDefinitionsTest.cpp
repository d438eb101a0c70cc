#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/CharacterLibrary.h"
#include "combat/TemplateCatalog.h"
#include "combat/ZombieScriptable.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace Character_Controller;
using engine::GameObject;

namespace {

// A zombie with a "Skins" child holding the named skin children; records the
// materials put on children that count as skinned meshes.
struct ZombieFixture {
    engine::World world;
    GameObject* zombie;
    std::map<std::string, GameObject*> skins;
    std::map<std::string, std::vector<std::string>> materials;
    SkinMaterials hook;

    explicit ZombieFixture(std::vector<std::string> names, uint64_t seed = 1) : world(seed) {
        zombie = world.CreateObject("Zombie");
        GameObject* holder = world.CreateObject("Skins", &zombie->transform());
        for (const auto& n : names) skins[n] = world.CreateObject(n, &holder->transform());
        hook.hasSkinnedMesh = [](const GameObject& g) { return g.name() != "NoRenderer"; };
        hook.setMaterial = [this](GameObject& g, const std::string& m) { materials[g.name()].push_back(m); };
    }
    std::set<std::string> Shown() const {
        std::set<std::string> out;
        for (const auto& [n, g] : skins)
            if (g->activeSelf()) out.insert(n);
        return out;
    }
};

}  // namespace

TEST(ZombieScriptable, ShowsEverySkinThatBeginsWithTheChosenName) {
    ZombieFixture f({"Worker", "WorkerHead", "Nurse", "Work"});
    ZombieScriptable kind;
    kind.skins = {"Worker"};
    kind.skinColors = {"Pale", "Grey"};
    kind.ApplyRandomSkin(*f.zombie, false, f.hook);
    EXPECT_EQ(f.Shown(), (std::set<std::string>{"Worker", "WorkerHead"}));
    // Each shown skin gets its own colour; hidden ones get none.
    EXPECT_EQ(f.materials["Worker"].size(), 1u);
    EXPECT_EQ(f.materials["WorkerHead"].size(), 1u);
    EXPECT_EQ(f.materials.count("Nurse"), 0u);
    EXPECT_EQ(f.materials.count("Work"), 0u);
}

TEST(ZombieScriptable, WithoutColoursTheSkinsKeepTheirMaterials) {
    ZombieFixture f({"Worker", "NoRenderer"});
    ZombieScriptable kind;
    kind.skins = {"Worker"};
    kind.ApplyRandomSkin(*f.zombie, false, f.hook);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Worker"});
    EXPECT_TRUE(f.materials.empty());
    // A shown child without a skinned mesh is not coloured either.
    ZombieFixture g({"NoRenderer"});
    kind.skins = {"NoRenderer"};
    kind.skinColors = {"Pale"};
    kind.ApplyRandomSkin(*g.zombie, false, g.hook);
    EXPECT_EQ(g.Shown(), std::set<std::string>{"NoRenderer"});
    EXPECT_TRUE(g.materials.empty());
}

TEST(ZombieScriptable, DisguisedZombiesWearAFakeSkin) {
    ZombieFixture f({"Paramedic", "Citizen_Male"});
    ZombieScriptable kind;
    kind.skins = {"Paramedic"};
    kind.fakeSkins = {"Citizen"};
    kind.ApplyRandomSkin(*f.zombie, true, f.hook);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Citizen_Male"});
    kind.ApplyRandomSkin(*f.zombie, false, f.hook);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Paramedic"});
}

TEST(ZombieScriptable, TwoZombiesOfAKindMayLookDifferent) {
    ZombieScriptable kind;
    kind.skins = {"Male", "Female"};
    kind.skinColors = {"Pale", "Grey", "Rot"};
    std::set<std::string> looks;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        ZombieFixture f({"Male", "Female"}, seed);
        kind.ApplyRandomSkin(*f.zombie, false, f.hook);  // the world's cosmetic stream
        ASSERT_EQ(f.Shown().size(), 1u);
        const std::string skin = *f.Shown().begin();
        looks.insert(skin + "/" + f.materials[skin].at(0));
    }
    EXPECT_GT(looks.size(), 3u);
}

TEST(ZombieScriptable, NothingToWearIsAnErrorNotACrash) {
    int errors = 0;
    int sub =
        engine::Log::Subscribe([&](engine::LogLevel l, std::string_view) { errors += l == engine::LogLevel::Error; });
    ZombieFixture f({"Worker"});
    ZombieScriptable kind;
    kind.ApplyRandomSkin(*f.zombie, false, f.hook);  // no skins
    kind.skins = {"Worker"};
    kind.ApplyRandomSkin(*f.zombie, true, f.hook);  // no fake skins
    engine::World world;
    GameObject* bare = world.CreateObject("Bare");
    kind.ApplyRandomSkin(*bare, false, f.hook);  // no "Skins" child
    engine::Log::Unsubscribe(sub);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(f.Shown(), std::set<std::string>{"Worker"});
}

TEST(CharacterDefinitions, NewAssetsHaveTheirDefaults) {
    ZombieScriptable z;
    EXPECT_EQ(z.name, "Dummy");
    EXPECT_EQ(z.givenCoins, 1);
    EXPECT_EQ(z.givenXP, 10);
    EXPECT_EQ(z.visibleInLevel, 1);
    EXPECT_EQ(z.outlineColor, (OutlineColor{255, 255, 255, 0}));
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
    EXPECT_EQ(engine::json::ToJson(back), engine::json::ToJson(z));
    EXPECT_EQ(back.specialist, SpecialistKind::Detonator);
}

TEST(CharacterDefinitions, AuthoredAssetsLoadClean) {
    const std::filesystem::path dir(QM_ASSET_DIR);
    std::vector<AssetError> errors;
    TemplateCatalog catalog;
    ASSERT_TRUE(catalog.Load(dir / "templates.json", errors));
    CharacterLibrary library;
    bool ok = library.Load(dir, catalog);
    std::string all;
    for (const auto& e : library.errors()) all += e.Text() + "\n";
    EXPECT_TRUE(ok) << all;
    EXPECT_GE(library.zombies().size(), 15u);
    EXPECT_FALSE(library.champion().name.empty());
    ASSERT_TRUE(library.FindProjectile("bullet"));
    EXPECT_EQ(library.FindProjectile("bullet")->projectileObject, "BulletTracer");
    ASSERT_TRUE(library.FindZombie("walker"));
    EXPECT_EQ(library.FindZombie("walker")->name, "Walker");
}

TEST(CharacterDefinitions, BrokenZombieKindsAreReportedByFileAndField) {
    struct Case {
        const char* what;
        const char* text;
        const char* field;
    };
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
        {"introduced on day 0",
         R"({"name": "A", "description": "x", "skins": ["S"], "specialist": 0, "visibleInLevel": 0})",
         "visibleInLevel"},
    };
    const std::filesystem::path src(QM_ASSET_DIR);
    std::vector<AssetError> catalogErrors;
    TemplateCatalog catalog;
    ASSERT_TRUE(catalog.Load(src / "templates.json", catalogErrors));
    for (const Case& c : cases) {
        const auto dir = std::filesystem::path(testing::TempDir()) / "qm_zombie_errors";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "zombies");
        std::filesystem::copy(src / "zombies" / "walker.json", dir / "zombies" / "walker.json");
        std::filesystem::copy(src / "champion.json", dir / "champion.json");
        std::filesystem::copy(src / "projectiles", dir / "projectiles");
        std::ofstream(dir / "zombies" / "broken.json") << c.text;
        CharacterLibrary library;
        EXPECT_FALSE(library.Load(dir, catalog)) << c.what;
        ASSERT_EQ(library.errors().size(), 1u) << c.what << ": " << library.errors().front().Text();
        EXPECT_EQ(library.errors()[0].file, (dir / "zombies" / "broken.json").string()) << c.what;
        EXPECT_EQ(library.errors()[0].field, c.field) << c.what;
        // The good kind is kept; the broken one is not.
        EXPECT_TRUE(library.FindZombie("walker")) << c.what;
        EXPECT_FALSE(library.FindZombie("broken")) << c.what;
        std::filesystem::remove_all(dir);
    }
}
