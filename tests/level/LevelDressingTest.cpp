/*
 * Checks how a generated city is dressed and how its props choose their look. The placement rules
 * are called directly on small cities drawn from rows of letters, the random ones thousands of
 * times from a fixed seed so that both their limits and their spread show. Other tests build whole
 * cities through the level generator and compare the placed objects with their markers or with the
 * street cells. Bodies and skies come from hand-built fixtures: a sky picks its material by the
 * end of the build, a body chooses in the frames after it, so their inputs have to be set before
 * those points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/RandomCarRotations.h"
#include "level/RandomDeadBody.h"
#include "level/RandomDeadBodyLocations.h"
#include "level/RandomSky.h"
#include "level/WalkSideCorner.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/Sky.h"
#include "MapCity.h"

using namespace Quellmarch;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// Yaw of a turn about the vertical axis, in (-180, 180].
float SignedYaw(const engine::Quat& q) {
    // A heading of 350 degrees becomes -10, so limits on both sides of zero can be compared as
    // plain numbers. Exactly 180 stays 180.
    float y = engine::EulerAngles(q).y;
    return y > 180.0f ? y - 360.0f : y;
}

// A turn about the vertical leaves the up vector alone, while pitch or roll shortens its y to the
// cosine of the tilt. The tolerance of 1e-5 lets through about a quarter of a degree.
bool YawOnly(const engine::Quat& q) {
    Vec3 up = q * engine::vec3::up;
    return std::fabs(up.y - 1.0f) < 1e-5f;
}

}  // namespace

TEST(RandomCarRotations, TurnsByWholeDegreesAndNudgesAQuarterMetreAtMost) {
    MapCity city;
    city.Draw({"CSC"});
    const engine::Marker& marker = *city.builder->markers()[0];
    RandomCarRotations rule;
    engine::Random random(7);
    float lowest = 0.0f, highest = 0.0f, farthest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        engine::RuleTransform t = rule.GetTransform(marker, city.builder->model(), random);
        ASSERT_TRUE(YawOnly(t.rotation));
        float yaw = SignedYaw(t.rotation);
        // The distance to the nearest whole number has to vanish, which shows that the turn is
        // drawn in whole degrees and not from a continuous range.
        ASSERT_NEAR(yaw, std::round(yaw), 1e-3f);
        ASSERT_GE(yaw, -45.0f - 1e-3f);
        ASSERT_LE(yaw, 45.0f + 1e-3f);
        ASSERT_EQ(t.offset.y, 0.0f);
        // The nudge is limited as a distance on the ground, not per axis: 0.25 along both x and z
        // would be about 0.35 and fail.
        float h = std::sqrt(t.offset.x * t.offset.x + t.offset.z * t.offset.z);
        ASSERT_LE(h, 0.25f + 1e-6f);
        ASSERT_EQ(t.scale, engine::vec3::one);
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
        farthest = std::max(farthest, h);
    }
    // The limits above would also hold for a rule that never turned or moved anything. These lines
    // demand that 5000 draws come close to both ends of the turn and to the full nudge.
    EXPECT_LE(lowest, -44.0f);
    EXPECT_GE(highest, 44.0f);
    EXPECT_GT(farthest, 0.24f);
}

TEST(RandomDeadBodyLocations, ScattersWithinEightMetresAtAnyHeading) {
    MapCity city;
    // Open road all round, so nothing is drawn in.
    city.Draw({"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"});
    const engine::Marker* centre = nullptr;
    // Cell (3, 3) is the middle of the 7 by 7 layout, with three cells of road on every side.
    for (const auto& m : city.builder->markers())
        if (m->gridPosition == engine::GridPos(3, 0, 3)) centre = m.get();
    ASSERT_NE(centre, nullptr);
    const engine::Marker& marker = *centre;
    RandomDeadBodyLocations rule;
    engine::Random random(8);
    // Both corners start far outside the 8 m range on the wrong side, so the first draw replaces
    // them.
    Vec3 lo(100.0f), hi(-100.0f);
    for (int i = 0; i < 5000; ++i) {
        engine::RuleTransform t = rule.GetTransform(marker, city.builder->model(), random);
        ASSERT_TRUE(YawOnly(t.rotation));
        ASSERT_EQ(t.offset.y, 0.0f);
        for (float c : {t.offset.x, t.offset.z}) {
            // The lower end can be reached and the upper cannot: a draw v from 0 up to but not
            // including 1 is mapped to -8 + 16v.
            ASSERT_GE(c, -8.0f);
            ASSERT_LT(c, 8.0f);
        }
        ASSERT_EQ(t.scale, engine::vec3::one);
        lo = glm::min(lo, t.offset);
        hi = glm::max(hi, t.offset);
    }
    // The outermost 0.1 m is 1/160 of the range, so about 31 of 5000 even draws should land there.
    // Missing it altogether would point to a narrower scatter.
    EXPECT_LT(lo.x, -7.9f);
    EXPECT_GT(hi.z, 7.9f);
}

TEST(WalkSideCorner, KeepsItemsOffJunctions) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* name;  // the marker the item hangs on
        int x, z;
        bool placed;
    };
    // In rows, x is the column and z the row. A road item is refused with a corner diagonally next
    // to it, a T on its own cell or a crossing beside it, and allowed when the corner is two cells
    // away. Building items are stopped by a crossing, diagonals included, but not by a T or a
    // corner.
    const Case cases[] = {
        {"road one cell diagonally from a corner", {"C.", ".S"}, "Road", 1, 1, false},
        {"road two cells from a corner", {"C..", "...", "..S"}, "Road", 2, 2, true},
        {"road on a junction's own cell", {"SSTSS"}, "Road", 2, 0, false},
        {"road beside a crossing", {"SXS"}, "Road", 2, 0, false},
        {"road beside straight pieces only", {"SSSSS", "SSSSS", "SSSSS"}, "Road", 2, 1, true},
        {"house next to a T junction", {".T"}, "House", 0, 0, true},
        {"house next to a corner", {".C"}, "House", 0, 0, true},
        {"house next to a crossing", {".X"}, "House", 0, 0, false},
        {"house diagonal to a crossing", {"..", ".X"}, "House", 0, 0, false},
        {"large building beside a crossing", {"..", ".X"}, "BuildingLarge", 0, 0, false},
        {"small office beside a T", {"..", ".T"}, "SmallOffice", 0, 0, true},
    };
    for (const Case& c : cases) {
        MapCity city;
        city.Draw(c.rows);
        // The marker is made by hand, so a case can put any name on any cell, whatever the drawn
        // city emitted there.
        engine::Marker marker;
        marker.name = c.name;
        marker.gridPosition = {c.x, 0, c.z};
        WalkSideCorner rule;
        engine::Random random(1);
        // An unchanged state means that no draw was taken, so asking this selector cannot shift
        // later choices made from the same source.
        uint64_t before = random.State();
        EXPECT_EQ(rule.CanSelect(marker, city.builder->model(), random), c.placed) << c.what;
        EXPECT_EQ(random.State(), before) << c.what << ": the random source is not used";
    }
    // On the edge of the grid only cells inside it count: a crossing listed
    // just outside the layout does not stop the house.
    MapCity edge;
    edge.Draw({"..", ".."});
    // Cell (-1, 0) touches the house at (0, 0). If cells outside the layout counted, this crossing
    // would refuse the house just as the ones in the table do.
    edge.builder->EmitMarker("Road_X", engine::Mat4(1.0f), {-1, 0, 0}, 5);
    engine::Marker house;
    house.name = "House";
    house.gridPosition = {0, 0, 0};
    engine::Random random(1);
    EXPECT_TRUE(WalkSideCorner().CanSelect(house, edge.builder->model(), random));
}

TEST(DayTheme, AttachesTheDressingRulesWhereTheyBelong) {
    engine::CityTheme theme = MakeDayTheme();
    auto car = theme.ItemsFor("Car");
    // This has to be an ASSERT, since the next line reads the first item and would do so on a
    // missing or empty list.
    ASSERT_TRUE(car && car->size() == 1);
    EXPECT_TRUE(dynamic_cast<RandomCarRotations*>((*car)[0].transformRule.get()));
    auto body = theme.ItemsFor("DeadBody");
    ASSERT_TRUE(body && body->size() == 1);
    EXPECT_TRUE(dynamic_cast<RandomDeadBodyLocations*>((*body)[0].transformRule.get()));
    for (const char* name : {"Road", "House"}) {
        auto items = theme.ItemsFor(name);
        ASSERT_TRUE(items) << name;
        bool guarded = false;
        // One guarded item per name is enough. Items without a selector are fine here, as
        // dynamic_cast turns a null pointer into null.
        for (const auto& i : *items) guarded |= dynamic_cast<WalkSideCorner*>(i.selector.get()) != nullptr;
        EXPECT_TRUE(guarded) << name;
    }
    for (const char* name : {"GamePath", "EnemiesSpawnPoint", "Road_X", "Road_T", "Road_Corner", "Road_S", "Road_E",
                             "BuildingLarge", "BuildingMedium", "BuildingSmall", "SmallOffice"})
        EXPECT_TRUE(theme.ItemsFor(name)) << name;
}

TEST(RandomDeadBodyLocations, DrawsASpotOffTheStreetInTowardsItsMarker) {
    MapCity city;
    // A straight street between two rows of houses: the scatter across the street reaches the plots.
    city.Draw({".....", "CSSSC", "....."});
    const engine::Marker* middle = nullptr;
    // The name is compared as well as the cell, because one cell can carry several markers.
    for (const auto& m : city.builder->markers())
        if (m->gridPosition == engine::GridPos(2, 0, 1) && m->name == std::string("Road_S")) middle = m.get();
    ASSERT_NE(middle, nullptr);
    RandomDeadBodyLocations rule;
    engine::Random random(21);
    int drawnIn = 0;
    for (int i = 0; i < 2000; ++i) {
        // The copy is taken before the rule draws, so it can replay the same numbers and show
        // where the plain scatter would have landed.
        engine::Random copy = random;
        const engine::RuleTransform t = rule.GetTransform(*middle, city.builder->model(), random);
        const Vec3 at = middle->position() + t.offset;
        ASSERT_TRUE(RandomDeadBodyLocations::OnStreet(city.builder->model(), at)) << "draw " << i;
        // The same three draws as the plain scatter, in the same order.
        copy.Value01Exclusive();
        // A draw of 0.25 gives -8 + 4 = -4 m. The draw before it is thrown away because it belongs
        // to the heading, not the spot.
        const float x = -8.0f + 16.0f * copy.Value01Exclusive();
        const float z = -8.0f + 16.0f * copy.Value01Exclusive();
        // One more draw from each source has to match. That holds only if the rule took exactly
        // three draws, so a spot off the street is moved and not drawn again.
        EXPECT_EQ(random.Value01Exclusive(), copy.Value01Exclusive()) << "draw " << i;
        // k is the share of the scatter that was kept: 1 leaves the spot alone and 0 puts it on
        // the marker. With x = 6 and an offset of 3, k is 0.5, and z has to be halved too. An x of
        // zero cannot be divided by, so z is used then.
        const float k = t.offset.x == 0.0f && t.offset.z == 0.0f ? 0.0f : (x != 0.0f ? t.offset.x / x : t.offset.z / z);
        EXPECT_NEAR(t.offset.z, z * k, 1e-4f) << "drawn in along the line to the marker";
        drawnIn += k < 1.0f;
    }
    // More than a quarter of the 2000 draws must have been moved; otherwise the street check above
    // could pass without the drawing in ever being put to use.
    EXPECT_GT(drawnIn, 500);
}

TEST(DayTheme, BodiesLieOnTheStreetInEveryGeneratedCity) {
    int bodies = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::World world;
        GameObject* o = CreateLevelGenerator(world);
        auto* config = o->GetComponent<engine::CityConfig>();
        config->seed = seed;
        config->minCitySize = 10;
        config->maxCitySize = 16;
        auto* generator = o->GetComponent<engine::CityGenerator>();
        ASSERT_TRUE(generator->Build());
        const engine::CityModel& model = o->GetComponent<engine::CityBuilder>()->model();
        for (GameObject* g : generator->cellObjects()) {
            if (g->name() != "DeadBody") continue;
            bodies++;
            const Vec3 p = g->transform().position();
            // Floor is needed before the cast, which by itself cuts towards zero: a body just left
            // of x = 0 would be counted in cell 0 instead of cell -1.
            const int x = static_cast<int>(std::floor(p.x / model.cellSize()));
            const int z = static_cast<int>(std::floor(p.z / model.cellSize()));
            EXPECT_TRUE(model.IsRoad(x, z)) << "seed " << seed << ": a body at " << p.x << ", " << p.z
                                            << " lies on a building plot";
        }
    }
    // Without a minimum number of bodies over the 12 cities, the loop could find none and pass
    // without checking anything.
    EXPECT_GT(bodies, 30);
}

TEST(DayTheme, PlacedCarsAndBodiesStayNearTheirMarkers) {
    engine::World world;
    GameObject* o = CreateLevelGenerator(world);
    auto* config = o->GetComponent<engine::CityConfig>();
    config->seed = 31;
    config->minCitySize = 18;
    config->maxCitySize = 20;
    auto* generator = o->GetComponent<engine::CityGenerator>();
    ASSERT_TRUE(generator->Build());
    // Markers are keyed by cell id, which a placed object carries in userData. An object from a
    // cell without such a marker makes at() throw. Two markers of one name in a cell would share
    // an entry, and the counts at the end would then differ.
    std::map<int, Vec3> carAt, bodyAt;
    for (const auto& m : generator->markers()) {
        if (m->name == "Car") carAt[m->cellId] = m->position();
        if (m->name == "DeadBody") bodyAt[m->cellId] = m->position();
    }
    int cars = 0, bodies = 0, lamps = 0;
    for (GameObject* g : generator->cellObjects()) {
        Vec3 p = g->transform().position();
        if (g->name() == "Car") {
            cars++;
            Vec3 d = p - carAt.at(g->userData);
            EXPECT_FLOAT_EQ(d.y, 0.0f);
            // A length does not change when the offset is turned with its marker, so the rule's
            // own limit of 0.25 applies here unwidened.
            EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), 0.25f + 1e-4f);
        } else if (g->name() == "DeadBody") {
            bodies++;
            Vec3 d = p - bodyAt.at(g->userData);
            EXPECT_FLOAT_EQ(d.y, 0.0f);
            // The rule keeps each axis within 8 m, but in the world that square may be turned. Its
            // corner (8, 8) lies 8 times the square root of 2, about 11.31 m, from the marker,
            // which is the most a turn can put on one axis.
            EXPECT_LE(std::max(std::fabs(d.x), std::fabs(d.z)), 8.0f * std::sqrt(2.0f) + 1e-3f);
            EXPECT_EQ(g->tag(), "DeathBody");
        } else if (g->name() == "StreetLamp") {
            lamps++;
        }
    }
    EXPECT_EQ(cars, static_cast<int>(carAt.size()));
    EXPECT_EQ(bodies, static_cast<int>(bodyAt.size()));
    EXPECT_GT(lamps, 0);
}

namespace {

// A dead body with its children: three variants at three qualities, each a
// skinned mesh, and three blood pools.
struct BodyFixture {
    engine::World world{5};
    GameObject* body;
    RandomDeadBody* dead;
    std::vector<GameObject*> full, medium, low, bloods;

    // Position i means the same variant in all the quality lists, which is why they are filled in
    // one loop. Without medium quality that list stays empty rather than holding empty entries.
    explicit BodyFixture(bool withMedium = true) {
        world.BeginBuild();
        body = world.CreateObject("DeadBody");
        dead = body->AddComponent<RandomDeadBody>();
        Skin skin;
        for (int i = 0; i < 3; ++i) {
            full.push_back(Child("Body" + std::to_string(i)));
            low.push_back(Child("BodyLow" + std::to_string(i)));
            skin.skins.emplace_back(full.back());
            skin.skinsLowQuality.emplace_back(low.back());
            if (withMedium) {
                medium.push_back(Child("BodyMedium" + std::to_string(i)));
                skin.skinsMediumQuality.emplace_back(medium.back());
            }
            bloods.push_back(Child("Blood" + std::to_string(i)));
            dead->bloods.emplace_back(bloods.back());
        }
        for (const char* c : {"Grey", "Green", "Brown"}) skin.colors.push_back(std::make_shared<engine::Material>(c));
        // The entry is added once it is complete, because push_back stores a copy and later
        // changes to the local one would not reach the body.
        dead->skins.push_back(skin);
        world.EndBuild();
    }
    GameObject* Child(const std::string& name) {
        GameObject* c = world.CreateObject(name, &body->transform());
        // Only the variants get a renderer. Blood pools have none, so Coloured must not be run
        // over them.
        if (name.starts_with("Body"))
            c->AddComponent<engine::SkinnedMeshRenderer>()->SetMaterial(std::make_shared<engine::Material>("Authored"));
        return c;
    }
    // The material name of each variant that no longer wears the authored one.
    std::map<const GameObject*, std::string> Coloured() const {
        std::map<const GameObject*, std::string> out;
        for (const auto* list : {&full, &medium, &low})
            for (GameObject* g : *list) {
                const auto& m = g->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial();
                if (m->name != "Authored") out[g] = m->name;
            }
        return out;
    }
    void Run() {
        // The first frame is only a wait and the choice is in place after the second, as the test
        // without skins shows; the third is spare.
        for (int i = 0; i < 3; ++i) world.Step(0.02f);
    }
    std::vector<int> Shown(const std::vector<GameObject*>& list) const {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

TEST(RandomDeadBody, ShowsTheChosenBloodOrARandomOneRemembered) {
    BodyFixture fixed;
    fixed.dead->selectedBlood = 2;
    fixed.Run();
    EXPECT_EQ(fixed.Shown(fixed.bloods), std::vector<int>{2});
    EXPECT_EQ(fixed.dead->selectedBlood, 2);

    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        BodyFixture random;
        // Seeding after the build is early enough, since the body draws nothing until the frames
        // are stepped.
        random.world.Seed(seed);
        random.Run();
        auto shown = random.Shown(random.bloods);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(random.dead->selectedBlood, shown[0]);
        seen.insert(shown[0]);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(RandomDeadBody, ShowsTheChosenVariantInARandomColour) {
    std::set<std::string> colours;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        BodyFixture f;
        f.world.Seed(seed);
        // Only the variant is fixed. The colour stays at -1, which leaves it to chance.
        f.dead->skins[0].selectedSkin = 1;
        f.Run();
        EXPECT_EQ(f.Shown(f.full), std::vector<int>{1});
        EXPECT_EQ(f.Shown(f.low), std::vector<int>{1});
        EXPECT_EQ(f.Shown(f.medium), std::vector<int>{1});
        const auto coloured = f.Coloured();
        ASSERT_EQ(coloured.size(), 3u);  // full, low and medium variant 1
        const std::string c = coloured.at(f.full[1]);
        EXPECT_EQ(coloured.at(f.low[1]), c);
        EXPECT_EQ(coloured.at(f.medium[1]), c);
        colours.insert(c);
        EXPECT_EQ(f.dead->skins[0].selectedSkin, 1);
        // The drawn colour is not written back, unlike the drawn blood, which selectedBlood
        // remembers.
        EXPECT_EQ(f.dead->skins[0].selectedColor, -1) << "the entry keeps its settings";
    }
    EXPECT_GT(colours.size(), 1u);
}

TEST(RandomDeadBody, WithoutMediumQualityTogglesFullAndLowOnly) {
    BodyFixture f(/*withMedium*/ false);
    f.dead->skins[0].selectedSkin = 0;
    // Colours count from 0 in the order Grey, Green, Brown, so 2 is Brown.
    f.dead->skins[0].selectedColor = 2;
    f.Run();
    EXPECT_EQ(f.Shown(f.full), std::vector<int>{0});
    EXPECT_EQ(f.Shown(f.low), std::vector<int>{0});
    const auto coloured = f.Coloured();
    EXPECT_EQ(coloured.at(f.full[0]), "Brown");
    // Just the full and low versions of variant 0 changed material; the empty medium list adds
    // nothing and must not be indexed.
    EXPECT_EQ(coloured.size(), 2u);
}

TEST(RandomDeadBody, KeepsItsRotationWhenNotToTurn) {
    BodyFixture still;
    still.dead->randomRotation = false;
    engine::Quat placed = engine::Euler(0.0f, 33.0f, 0.0f);
    still.body->transform().SetRotation(placed);
    still.Run();
    EXPECT_EQ(still.body->transform().rotation(), placed);

    BodyFixture turned;
    turned.body->transform().SetRotation(engine::Euler(10.0f, 33.0f, 0.0f));
    turned.Run();
    Vec3 e = turned.body->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);  // heading changes, tilt stays
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(RandomDeadBody, WaitsAFrameForSkinsAndCopesWithNone) {
    engine::World world(3);
    world.BeginBuild();
    GameObject* body = world.CreateObject("DeadBody");
    auto* dead = body->AddComponent<RandomDeadBody>();
    GameObject* blood = world.CreateObject("Blood", &body->transform());
    blood->SetActive(false);
    dead->bloods.emplace_back(blood);
    world.EndBuild();
    int warnings = 0;
    // The callback counts into a local variable by reference, so it is disconnected before that
    // variable goes out of scope.
    auto sub = engine::Log::Subscribe(
        [&](engine::LogLevel l, std::string_view) { warnings += l == engine::LogLevel::Warning; });
    world.Step(0.02f);  // starts and waits
    EXPECT_FALSE(blood->activeSelf());
    world.Step(0.02f);
    sub.Disconnect();
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(blood->activeSelf()) << "the blood is still chosen";
    EXPECT_EQ(dead->selectedBlood, 0);
}

namespace {
engine::MaterialRef SkyMaterial(const char* name) { return std::make_shared<engine::Material>(name, "Sky"); }

struct SkyFixture {
    engine::World world;
    GameObject* object;
    engine::Sky* sky;
    RandomSky* random;
    // The seed goes to the world's constructor because the sky is already picked when EndBuild
    // returns; seeding afterwards would come too late. The list of skies is filled before EndBuild
    // for the same reason.
    explicit SkyFixture(std::vector<engine::MaterialRef> skies, uint64_t seed = 9) : world(seed) {
        world.BeginBuild();
        object = world.CreateObject("Sky");
        sky = object->AddComponent<engine::Sky>();
        sky->skyMaterial = SkyMaterial("Authored");
        random = object->AddComponent<RandomSky>();
        random->skies = std::move(skies);
        world.EndBuild();
    }
};
}  // namespace

TEST(RandomSky, PicksADaySkyWhenCreated) {
    std::vector<engine::MaterialRef> skies{SkyMaterial("Dawn"), SkyMaterial("Noon"), SkyMaterial("Overcast")};
    std::set<std::string> picked;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SkyFixture f(skies, seed);
        picked.insert(f.sky->skyMaterial->name);
        EXPECT_EQ(f.random->sky.Get(), f.sky);
    }
    for (const auto& p : picked) EXPECT_TRUE(p == "Dawn" || p == "Noon" || p == "Overcast") << p;
    EXPECT_GT(picked.size(), 1u);
    // With nothing to pick from, the material set by the fixture has to stay.
    SkyFixture none({});
    EXPECT_EQ(none.sky->skyMaterial->name, "Authored");
}

TEST(RandomSky, RefreshTurnsCloudsOnlyAboveQualityTwo) {
    struct Case {
        int quality;
        float clouds;
    };
    for (Case c : {Case{0, 0.0f}, Case{2, 0.0f}, Case{3, 1.0f}, Case{5, 1.0f}}) {
        // Each case gets a new material, so a cloud setting written by an earlier case cannot be
        // mistaken for this one's.
        SkyFixture f({SkyMaterial("Noon")});
        f.world.quality.SetQualityLevel(c.quality);
        ASSERT_EQ(f.world.quality.GetQualityLevel(), c.quality);
        // An afternoon hour is set first so that the reset to 0 can be seen.
        f.sky->timeOfDay = 15.0f;
        const uint64_t before = f.sky->lightingRevision();
        f.random->RefreshSky();
        ASSERT_TRUE(f.sky->skyMaterial->HasFloat("_EnableCloudsRotation"));
        EXPECT_EQ(f.sky->skyMaterial->GetFloat("_EnableCloudsRotation"), c.clouds) << "quality " << c.quality;
        EXPECT_EQ(f.sky->timeOfDay, 0.0f);
        EXPECT_TRUE(f.sky->updateLighting);
        // The lighting follows at the end of the frame.
        f.world.Step(0.02f);
        EXPECT_GT(f.sky->lightingRevision(), before);
    }
    // Without a sky beside it the refresh does nothing.
    engine::World world;
    GameObject* o = world.CreateObject("NoSky");
    auto* lone = o->AddComponent<RandomSky>();
    lone->RefreshSky();
    EXPECT_FALSE(lone->sky);
}
