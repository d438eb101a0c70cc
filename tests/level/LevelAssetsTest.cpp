/*
 * Checks the authored days and zombies against the rules the game's content has to keep, and the
 * level loader against small days written by the tests. The authored tests share one content
 * object, loaded on first use and read-only afterwards, and walk its days, zombie kinds and
 * catalog. One of them goes further and builds the city of each day, then probes its path,
 * colliders and navigation mesh. The loader tests write their days into a scratch folder beside
 * copies of the real catalog and zombies, load that folder, and look at the errors and at the days
 * that were kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/GamePathBuilder.h"
#include "level/LevelContent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/nav/NavigationSystem.h"

using namespace Quellmarch;
using Character_Controller::SpecialistKind;

namespace {

const LevelContent& Authored() {
    // A function-local static, so the assets are read once per process however many tests ask.
    // Load's result is dropped here; LoadWithoutErrors examines the errors it left.
    static LevelContent content = [] {
        LevelContent c;
        c.Load(QM_ASSET_DIR);
        return c;
    }();
    return content;
}

std::string AllErrors(const std::vector<engine::AssetError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.Text() + "\n";
    return s;
}

int ZombiesIn(const Area& a) {
    int n = 0;
    // A negative count stands for no zombies and must not cancel out another group: counts of 3
    // and -3 give 3, not 0.
    for (const auto& e : a.enemies) n += std::max(0, e.numberOfZombiesInArea);
    return n;
}

// A scratch asset folder holding copies of the authored catalog, zombies and
// equipment next to days written by the test.
struct ScratchAssets {
    std::filesystem::path dir;
    explicit ScratchAssets(const std::string& name) {
        dir = std::filesystem::path(testing::TempDir()) / ("qm_" + name);
        // Clears what an earlier run may have left, so no stale day file is loaded with the new
        // ones.
        std::filesystem::remove_all(dir);
        // The levels folder starts empty because the tests supply the days. It has to exist before
        // Write, as an ofstream does not create folders.
        std::filesystem::create_directories(dir / "levels");
        const std::filesystem::path src(QM_ASSET_DIR);
        std::filesystem::copy(src / "templates.json", dir / "templates.json");
        std::filesystem::copy(src / "materials.json", dir / "materials.json");
        std::filesystem::copy(src / "champion.json", dir / "champion.json");
        // Without the recursive option this copies the files directly inside the folder and leaves
        // out any subfolders.
        std::filesystem::copy(src / "zombies", dir / "zombies");
        std::filesystem::copy(src / "projectiles", dir / "projectiles");
        std::filesystem::copy(src / "data", dir / "data");
        std::filesystem::copy(src / "weapons", dir / "weapons");
    }
    ~ScratchAssets() { std::filesystem::remove_all(dir); }
    // rel is relative to the scratch folder, and an existing file is overwritten.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(dir / rel) << text; }
};

// A day that loads without errors. Its zombie and pick-up are looked up in the copied assets, so
// both names must stay in the shipped ones.
const char* kGoodDay =
    R"({"id": 1101, "mapSize": {"x": 8, "y": 10}, "startingPoint": 0, "name": "Day 1", "areas": [
        {"enemies": [{"zombie": "walker", "numberOfZombiesInArea": 3}],
         "dropItems": [{"item": "PrimaryAmmoPickup", "itemDropInArea": 1}]}]})";

}  // namespace

TEST(LevelDefinitions, ANewDayIsEmptyAndNamedDay) {
    LevelScriptable fresh;
    EXPECT_EQ(fresh.name, "Day");
    EXPECT_EQ(fresh.id, 0u);
    EXPECT_EQ(fresh.mapSize.x, 0.0f);
    EXPECT_EQ(fresh.mapSize.y, 0.0f);
    EXPECT_EQ(fresh.startingPoint, 0);
    EXPECT_TRUE(fresh.music.empty());
    EXPECT_TRUE(fresh.areas.empty());
    // Reading an empty object succeeds and leaves the defaults standing, so a missing name still
    // reads as "Day".
    LevelScriptable read;
    ASSERT_TRUE(engine::json::FromJson("{}", read));
    EXPECT_EQ(read.name, "Day");
    // Areas may leave out any of their lists.
    ASSERT_TRUE(engine::json::FromJson(R"({"areas": [{}]})", read));
    ASSERT_EQ(read.areas.size(), 1u);
    EXPECT_TRUE(read.areas[0].enemies.empty() && read.areas[0].dropItems.empty() && read.areas[0].environments.empty());
}

TEST(LevelDefinitions, MapSizeBoundsAreTruncatedForTheGenerator) {
    struct Case {
        float x, y;
        int lo, hi;
    };
    // 6.9 becomes 6 and 12.9 becomes 12, where rounding would give 7 and 13. mapSize.x is the
    // smallest city size and mapSize.y the largest.
    for (Case c : {Case{6.9f, 9.2f, 6, 9}, Case{12.9f, 20.2f, 12, 20}, Case{8.0f, 8.0f, 8, 8}}) {
        LevelScriptable day;
        day.id = 77;
        day.mapSize = {c.x, c.y};
        engine::World world;
        auto* config = world.CreateObject("g")->AddComponent<engine::CityConfig>();
        day.Configure(*config);
        EXPECT_EQ(config->seed, 77u);
        EXPECT_EQ(config->minCitySize, c.lo) << c.x;
        EXPECT_EQ(config->maxCitySize, c.hi) << c.y;
    }
    LevelScriptable three;
    // Path points count from 0. Starting on 2, three areas take points 3 to 5, so the path needs 2
    // + 1 + 3 = 6 points.
    three.startingPoint = 2;
    three.areas.resize(3);
    EXPECT_EQ(three.RequiredPathLength(), 6);  // start on 2, areas on 3, 4 and 5
}

TEST(AuthoredDays, LoadWithoutErrors) {
    const LevelContent& c = Authored();
    EXPECT_TRUE(c.errors().empty()) << AllErrors(c.errors());
    const auto& days = c.levels.levels();
    ASSERT_GE(days.size(), 30u);
    // The number of days may not leave a remainder of 2 when divided by 3: 30, 31 and 33 pass, 32
    // does not. Keep this in mind when adding or removing days.
    EXPECT_NE(days.size() % 3, 2u);
    std::set<uint32_t> ids;
    // insert reports false in second when the id is already there. The id is the seed of the day's
    // city, so a repeated id would repeat a seed.
    for (const auto& d : days) EXPECT_TRUE(ids.insert(d.id).second) << d.name << " repeats id " << d.id;
}

TEST(AuthoredDays, GrowFromASmallFirstDayToCrowdedLastDays) {
    const auto& days = Authored().levels.levels();
    // Needed before the loop over the last five days: with fewer than five, the unsigned size() -
    // 5 would wrap round to a huge index.
    ASSERT_GE(days.size(), 30u);
    const LevelScriptable& first = days.front();
    EXPECT_GE(first.areas.size(), 1u);
    EXPECT_LE(first.areas.size(), 2u);
    for (const auto& a : first.areas) EXPECT_LE(ZombiesIn(a), 5);
    for (size_t d = days.size() - 5; d < days.size(); ++d) {
        const LevelScriptable& day = days[d];
        EXPECT_GE(day.areas.size(), 5u) << day.name;
        EXPECT_LE(day.areas.size(), 6u) << day.name;
        // A set, so a special kind that turns up in several areas of the day counts once.
        std::set<std::string> specials;
        int largest = 0;
        for (const auto& a : day.areas) {
            // The largest single area counts, not the sum over the day: two areas of 10 would not
            // reach the 20 asked for below.
            largest = std::max(largest, ZombiesIn(a));
            // The pointer from FindZombie is used unchecked. A day naming an unknown zombie is a
            // load error that leaves the list of days empty, and the size check above would
            // already have stopped the test.
            for (const auto& e : a.enemies)
                if (Authored().characters.FindZombie(e.zombie)->specialist != SpecialistKind::None)
                    specials.insert(e.zombie);
        }
        EXPECT_GE(largest, 20) << day.name;
        EXPECT_GE(specials.size(), 4u) << day.name;
    }
    // Never fewer areas than a few days before.
    for (size_t d = 3; d < days.size(); ++d) EXPECT_GE(days[d].areas.size() + 1, days[d - 3].areas.size()) << d + 1;
}

TEST(AuthoredDays, EveryReferenceResolvesAndEveryDropCounts) {
    const LevelContent& c = Authored();
    for (size_t d = 0; d < c.levels.levels().size(); ++d) {
        const LevelScriptable& day = c.levels.levels()[d];
        EXPECT_FALSE(day.name.empty());
        for (const Area& a : day.areas) {
            for (const auto& e : a.enemies)
                EXPECT_TRUE(c.characters.FindZombie(e.zombie)) << day.name << ": " << e.zombie;
            // The day controller ignores a drop unless some zombie is left without one.
            for (const auto& drop : a.dropItems) {
                EXPECT_TRUE(c.catalog.HasPickup(drop.item)) << day.name << ": " << drop.item;
                EXPECT_GE(drop.itemDropInArea, 1) << day.name;
                // Strictly fewer drops than zombies: an area of 3 zombies may have 1 or 2 drops,
                // and an area without zombies none.
                EXPECT_LT(drop.itemDropInArea, ZombiesIn(a)) << day.name;
            }
            for (const auto& env : a.environments) EXPECT_TRUE(c.catalog.HasEnvironment(env.item)) << day.name;
        }
    }
}

TEST(AuthoredDays, EveryCityHasAPathLongEnoughForItsAreas) {
    const auto& days = Authored().levels.levels();
    ASSERT_FALSE(days.empty());
    for (size_t d = 0; d < days.size(); ++d) {
        const LevelScriptable& day = days[d];
        // Each day gets a world of its own, so objects and colliders of one city cannot answer the
        // checks for the next.
        engine::World world;
        engine::GameObject* o = CreateLevelGenerator(world);
        // The configuration has to be set before Build, which generates the city from it.
        day.Configure(*o->GetComponent<engine::CityConfig>());
        auto* generator = o->GetComponent<engine::CityGenerator>();
        ASSERT_TRUE(generator->Build()) << day.name;
        auto* path = o->GetComponent<GamePathBuilder>();
        // A path that is too short would leave the last areas without a point. The id in the
        // message tells which seed to change.
        EXPECT_GE(path->GetPathLength(), day.RequiredPathLength()) << day.name << " (id " << day.id << ")";
        // Each point where an area is fought has its path object, found by cell id.
        std::map<int, int> pathObjects;
        // Counts the path objects per cell id, so both a missing one and a doubled one show up
        // below.
        for (engine::GameObject* g : generator->cellObjects())
            if (g->name() == "GamePath") pathObjects[g->userData]++;
        // Point i carries the id 1000 + i. Looking up an absent id in the map gives 0, which fails
        // the check just as 2 would.
        for (int i = 0; i < path->GetPathLength(); ++i)
            EXPECT_EQ(pathObjects[1000 + i], 1) << day.name << " point " << i;
        // Consecutive area points are far enough apart that reaching one does not wake the next.
        for (int i = day.startingPoint; i + 1 < day.RequiredPathLength() && i + 1 < path->GetPathLength(); ++i)
            EXPECT_GT(engine::Distance(path->GetPathNode(i)->marker->position(),
                                       path->GetPathNode(i + 1)->marker->position()),
                      18.0f);
        // The street under the first point is solid ground, and every building has its collider.
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
        engine::RaycastHit hit;
        engine::Vec3 first = path->GetPathNode(0)->marker->position();
        // The ray starts 5 above the point and is 10 long, so it ends 5 below it. A hole in the
        // street gives no hit, and a surface at the wrong height fails the next check.
        ASSERT_TRUE(physics.Raycast(first + engine::Vec3(0, 5, 0), engine::vec3::down, hit, 10.0f)) << day.name;
        EXPECT_NEAR(hit.point.y, 0.0f, 0.05f) << day.name;
        for (const engine::CityBox& box : generator->geometry().boxes) {
            // Boxes of other kinds are left out, as the check is about buildings alone.
            if (box.kind != engine::CityColliderKind::Building) continue;
            // A tiny sphere at the centre of the box, so a collider that is only near the building
            // does not pass for its own.
            EXPECT_FALSE(physics.OverlapSphere(box.center, 0.1f).empty()) << day.name << " " << box.name;
        }
        // Zombies can walk the streets from the first point of the path to the last.
        auto* nav = world.GetSystem<engine::NavigationSystem>();
        // Both the system and its mesh are tested, in that order, because the mesh is used through
        // a pointer further down.
        ASSERT_TRUE(nav && nav->navMesh()) << day.name;
        // With a single point there is nowhere to walk to. This skips the rest of the loop body,
        // so checks that concern every day belong above it.
        if (path->GetPathLength() < 2) continue;
        engine::NavMeshPath walk;
        engine::Vec3 from = path->GetPathNode(0)->marker->position();
        engine::Vec3 to = path->GetPathNode(path->GetPathLength() - 1)->marker->position();
        ASSERT_TRUE(nav->navMesh()->CalculatePath(from, to, walk)) << day.name;
        // A returned path may stop short of its goal, so the status has to say that it reaches the
        // last point.
        EXPECT_EQ(walk.status, engine::NavMeshPathStatus::PathComplete) << day.name;
    }
}

TEST(AuthoredZombies, CoverEveryKindIntroducedOneAfterAnother) {
    const LevelContent& c = Authored();
    const auto& ids = c.characters.zombieIds();
    const auto& kinds = c.characters.zombies();
    // Counts the special kinds by the day that introduces them. Days without one never enter the
    // map, so the check for exactly 1 below forbids two on the same day and allows none.
    std::map<int, int> specialOnDay;
    std::set<int32_t> covered;
    // Holds distinct health values, so at least three ordinary kinds must differ in health; three
    // kinds sharing one value would count once.
    std::set<float> ordinaryHealth;
    for (const auto& z : kinds) {
        covered.insert(static_cast<int32_t>(z.specialist));
        if (z.specialist == SpecialistKind::None)
            ordinaryHealth.insert(z.health);
        else
            specialOnDay[z.visibleInLevel]++;
        EXPECT_FALSE(z.name.empty());
        EXPECT_GT(z.description.size(), 20u) << z.name;
    }
    // Treats the kinds as the integers from 0 up to the count, so a kind added to the enum and the
    // count needs an authored zombie as well.
    for (int32_t k = 0; k < Character_Controller::kSpecialistKindCount; ++k)
        EXPECT_TRUE(covered.count(k)) << "kind " << k;
    for (auto [day, n] : specialOnDay) EXPECT_EQ(n, 1) << "day " << day << " introduces " << n << " special kinds";
    EXPECT_GE(ordinaryHealth.size(), 3u);

    // A kind is introduced on the day it first turns up.
    std::map<std::string, int> firstDay;
    const auto& days = c.levels.levels();
    // Days are visited in order and emplace keeps an entry that is already there, so the earliest
    // day stays. The index starts at 0 and days at 1, hence the added 1.
    for (size_t d = 0; d < days.size(); ++d)
        for (const auto& a : days[d].areas)
            for (const auto& e : a.enemies) firstDay.emplace(e.zombie, static_cast<int>(d) + 1);
    // The two lists run in parallel: ids[i] is the id of kinds[i].
    for (size_t i = 0; i < ids.size(); ++i) {
        // Asked before the lookup below, which would otherwise insert a day 0 for an id that never
        // turns up.
        ASSERT_TRUE(firstDay.count(ids[i])) << ids[i] << " never turns up";
        EXPECT_EQ(firstDay[ids[i]], kinds[i].visibleInLevel) << ids[i];
    }
}

// Values the day format gives a meaning to load: a count of 0 or less spawns
// or places nothing, a drop on fewer than one zombie is ignored, a null list is empty.
TEST(LevelLibrary, DaysWithValuesThatMeanNothingToDoLoad) {
    struct Case {
        const char* what;
        // One whole area object, placed as the single entry in the areas list of day 2.
        const char* area;
    };
    const Case cases[] = {
        {"null enemies", R"({"enemies": null})"},
        {"no zombies of a kind", R"({"enemies": [{"zombie": "walker", "numberOfZombiesInArea": 0}]})"},
        {"fewer than no zombies", R"({"enemies": [{"zombie": "walker", "numberOfZombiesInArea": -3}]})"},
        {"null drops", R"({"enemies": [{"zombie": "walker", "numberOfZombiesInArea": 2}], "dropItems": null})"},
        {"a drop on no zombie", R"({"dropItems": [{"item": "PrimaryAmmoPickup", "itemDropInArea": 0}]})"},
        {"a drop on fewer than no zombie", R"({"dropItems": [{"item": "PrimaryAmmoPickup", "itemDropInArea": -2}]})"},
        {"null environments", R"({"environments": null})"},
        {"nothing placed", R"({"environments": [{"item": "ExplosiveBarrel", "itemPlacedInArea": 0}]})"},
        {"fewer than nothing placed", R"({"environments": [{"item": "ExplosiveBarrel", "itemPlacedInArea": -1}]})"},
    };
    for (const Case& c : cases) {
        ScratchAssets assets("level_meaningful");
        // Day 1 has to be there and be good: day02.json alone would be refused for the missing day
        // before it.
        assets.Write("levels/day01.json", kGoodDay);
        assets.Write("levels/day02.json", std::string(R"({"id": 2, "mapSize": {"x": 8, "y": 9}, "startingPoint": 0,)"
                                                      R"( "name": "D", "areas": [)") + c.area + "]}");
        LevelContent content;
        EXPECT_TRUE(content.Load(assets.dir)) << c.what << "\n" << AllErrors(content.errors());
        ASSERT_EQ(content.levels.levels().size(), 2u) << c.what;
        // The area is kept even when it has nothing to spawn or place; dropping it would shift the
        // areas after it.
        EXPECT_EQ(content.levels.levels()[1].areas.size(), 1u) << c.what;
    }
}

TEST(LevelLibrary, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* what;
        const char* text;
        // Empty for text that does not parse, where there is no field to name.
        const char* field;
    };
    // Each text has a single fault, so that a single error can be asked for. Unlike a null list
    // inside an area, null areas are refused, because a day needs at least one. For sizes 9 and 8
    // the blame falls on the upper bound, mapSize.y.
    const Case cases[] = {
        {"not JSON", "{\"id\": 1,", ""},
        {"wrong type",
         R"({"id": "seven", "mapSize": {"x": 8, "y": 9}, "startingPoint": 0, "name": "D", "areas": [{}]})", "id"},
        {"missing areas", R"({"id": 1, "mapSize": {"x": 8, "y": 9}, "startingPoint": 0, "name": "D"})", "areas"},
        {"unknown zombie",
         R"({"id": 1, "mapSize": {"x": 8, "y": 9}, "startingPoint": 0, "name": "D",
             "areas": [{"enemies": [{"zombie": "walker", "numberOfZombiesInArea": 2}, {"zombie": "ghost", "numberOfZombiesInArea": 1}]}]})",
         "areas[0].enemies[1].zombie"},
        {"unknown pick-up",
         R"({"id": 1, "mapSize": {"x": 8, "y": 9}, "startingPoint": 0, "name": "D",
             "areas": [{"dropItems": [{"item": "Rifle", "itemDropInArea": 1}]}]})",
         "areas[0].dropItems[0].item"},
        {"size range upside down",
         R"({"id": 1, "mapSize": {"x": 9, "y": 8}, "startingPoint": 0, "name": "D", "areas": [{}]})", "mapSize.y"},
        {"negative start", R"({"id": 1, "mapSize": {"x": 8, "y": 9}, "startingPoint": -1, "name": "D", "areas": [{}]})",
         "startingPoint"},
        {"null areas leave the day without an area",
         R"({"id": 1, "mapSize": {"x": 8, "y": 9}, "startingPoint": 0, "name": "D", "areas": null})", "areas"},
    };
    for (const Case& c : cases) {
        ScratchAssets assets("level_errors");
        assets.Write("levels/day01.json", kGoodDay);
        assets.Write("levels/day02.json", c.text);
        LevelContent content;
        EXPECT_FALSE(content.Load(assets.dir)) << c.what;
        // Takes the errors of the level library rather than those of the whole content, since the
        // fault is in a day.
        const auto errors = content.levels.errors();
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << AllErrors(errors);
        EXPECT_EQ(errors[0].file, (assets.dir / "levels" / "day02.json").string()) << c.what;
        // The whole field path is compared, so an error pointing at enemies[0] when enemies[1] is
        // the unknown one fails.
        EXPECT_EQ(errors[0].field, c.field) << c.what;
        // Days count by position: none is kept rather than the later ones moving up.
        EXPECT_TRUE(content.levels.levels().empty()) << c.what;
    }
    // The counterpart of the cases above: day 1 on its own loads, so their failures come from
    // day02.json and not from the scratch folder or from the good day.
    ScratchAssets good("level_good");
    good.Write("levels/day01.json", kGoodDay);
    LevelContent content;
    EXPECT_TRUE(content.Load(good.dir)) << AllErrors(content.errors());
    EXPECT_EQ(content.levels.levels().size(), 1u);
}
