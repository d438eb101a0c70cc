/*
 * Builds whole cities in a small World and checks the markers, road layout, placed theme objects,
 * collider boxes and notifications that result. One object carries configuration, builder and
 * generator; a test sets seed, size range, theme or listeners, calls Build, then reads the
 * generator's model, marker list, cell objects or geometry. Theme items and listeners have to be
 * in place before Build, because placement and events happen inside that call. Layout rules run
 * over several seeds, since one city could satisfy them by luck. Markers, model and placed objects
 * are tied together by the cell id, which an object carries in its userData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The least world that builds a city: one object with configuration, builder
// and generator.
struct CityFixture {
    // The pointers below lead into objects this world created, so they are good only as long as
    // the world is, and only until the object is destroyed.
    World world;
    GameObject* object;
    CityConfig* config;
    CityBuilder* builder;
    CityGenerator* generator;

    // Sets the configuration but does not build, so a test can still add theme items or listeners.
    // The sizes are passed on unchecked; the clamping test relies on that to hand in 0 to 1 and a
    // swapped 14 to 10.
    explicit CityFixture(uint32_t seed = 1, int minSize = 12, int maxSize = 16) {
        object = world.CreateObject("LevelGenerator");
        config = object->AddComponent<CityConfig>();
        builder = object->AddComponent<CityBuilder>();
        generator = object->AddComponent<CityGenerator>();
        config->seed = seed;
        config->minCitySize = minSize;
        config->maxCitySize = maxSize;
    }
};

// Marker fields as plain values, so that two cities can be compared as vectors. Position and
// rotation are compared with == and no tolerance: a repeated build has to give the same numbers,
// not merely close ones.
struct MarkerView {
    std::string name;
    GridPos grid;
    Vec3 position;
    Quat rotation;
    int cellId;
    bool operator==(const MarkerView& o) const {
        return name == o.name && grid == o.grid && position == o.position && rotation == o.rotation &&
               cellId == o.cellId;
    }
};

// Copies the values out of the list, so a snapshot taken before a rebuild can still be compared
// after it.
std::vector<MarkerView> View(const MarkerList& list) {
    std::vector<MarkerView> out;
    for (const auto& m : list) out.push_back({m->name, m->gridPosition, m->position(), m->rotation(), m->cellId});
    return out;
}

// Road shapes where a street bends or branches. Straight pieces (Road_S) and ends (Road_E) do not
// count, so they may lie as close together as they like.
bool IsJunction(const std::string& n) { return n == "Road_X" || n == "Road_T" || n == "Road_Corner"; }
bool IsBuilding(const std::string& n) {
    return n == "House" || n == "BuildingLarge" || n == "BuildingMedium" || n == "BuildingSmall" || n == "SmallOffice";
}

// The shape a road cell must carry, from which of its four neighbours are road.
std::string ExpectedShape(const CityModel& m, int x, int z) {
    // Cells on the border ask for coordinates outside the city, such as x = -1, so this needs
    // IsRoad to answer for those as well.
    bool n = m.IsRoad(x, z + 1), e = m.IsRoad(x + 1, z), s = m.IsRoad(x, z - 1), w = m.IsRoad(x - 1, z);
    int count = n + e + s + w;
    if (count == 4) return "Road_X";
    if (count == 3) return "Road_T";
    // Two opposite neighbours make a straight piece, two adjacent ones a bend. With road to the
    // north and east, neither pair is complete and the result is Road_Corner.
    if (count == 2) return (n && s) || (e && w) ? "Road_S" : "Road_Corner";
    // Reached with one road neighbour and also with none.
    return "Road_E";
}

struct Size {
    uint32_t seed;
    int lo, hi;
};
// Seed, then the smallest and largest side. The last entry has equal limits, so both sides of that
// city must be exactly 13.
const Size kSizes[] = {{1, 7, 8}, {2, 9, 11}, {3, 12, 16}, {44, 16, 20}, {5, 20, 24}, {77, 13, 13}};

// Turns the generator's events into lines of text in the order they arrive, so a test can compare
// the sequence. Two of the events also carry a count: the markers emitted and the objects placed.
class Recorder final : public Behaviour {
public:
    std::vector<std::string> calls;
    // Makes the markers callback add one marker of its own while the build is still running.
    bool emitExtra = false;
    void Listen(CityGenerator& g) {
        connections.push_back(g.preBuild.Connect([this](CityGenerator&) { calls.push_back("pre-build"); }));
        connections.push_back(
            g.layoutBuilt.Connect([this](CityGenerator&, const CityModel&) { calls.push_back("layout"); }));
        connections.push_back(g.markersEmitted.Connect(
            [this](CityGenerator& g, const CityModel&, const std::shared_ptr<MarkerList>& list) {
                // The size is noted before the extra marker goes in, so the text holds the count
                // without it.
                calls.push_back("markers:" + std::to_string(list->size()));
                // Borrows the transform of the first marker, so the list must not be empty. The
                // cell id 1000 is passed by hand and lets the test recognise the object placed for
                // this marker.
                if (emitExtra) g.builder()->EmitMarker("Extra", (*list)[0]->transform, {0, 0, 0}, 1000);
            }));
        connections.push_back(g.buildComplete.Connect(
            [this](CityGenerator& g) { calls.push_back("complete:" + std::to_string(g.cellObjects().size())); }));
        connections.push_back(g.levelDestroyed.Connect([this](CityGenerator&) { calls.push_back("destroyed"); }));
    }
    std::vector<Connection> connections;
};

// Turns down each marker it is asked about, so a theme item with this selector must never appear
// in the city.
class Never final : public SelectorRule {
public:
    bool CanSelect(const Marker&, const CityModel&, Random&) override { return false; }
};

// Gives the same offset and scale for any marker and draws nothing from the random source, so the
// test can work out the final position by hand.
class Lift final : public TransformRule {
public:
    RuleTransform GetTransform(const Marker&, const CityModel&, Random&) override {
        RuleTransform t;
        t.offset = Vec3(0.0f, 3.0f, 0.0f);
        t.scale = Vec3(2.0f);
        return t;
    }
};

}  // namespace

// The two fixtures have separate worlds, so equal results mean the layout depends on seed and size
// alone. The rebuild shows that the random state starts over from the seed and does not run on
// from the previous city.
TEST(CityGenerator, SameSeedGivesSameMarkers) {
    for (const Size& s : kSizes) {
        CityFixture a(s.seed, s.lo, s.hi), b(s.seed, s.lo, s.hi);
        ASSERT_TRUE(a.generator->Build());
        ASSERT_TRUE(b.generator->Build());
        auto first = View(a.generator->markers());
        EXPECT_EQ(first, View(b.generator->markers())) << "seed " << s.seed;
        // Building again in the same world repeats it too.
        ASSERT_TRUE(a.generator->Build());
        EXPECT_EQ(first, View(a.generator->markers())) << "seed " << s.seed << " rebuilt";
    }
    // Same size range, different seed: a difference can only come from the seed.
    CityFixture c(1, 12, 16), d(2, 12, 16);
    c.generator->Build();
    d.generator->Build();
    EXPECT_NE(View(c.generator->markers()), View(d.generator->markers()));
}

// Checks the order of markers within a cell. A road cell has its shape first, then a "Road" marker
// with the same transform, then optional extras; a cell without road has a single building. The
// expected shape is worked out again from the neighbours, independently of the builder.
TEST(CityGenerator, CellsEmitShapeThenRoadOrABuilding) {
    for (const Size& s : kSizes) {
        CityFixture f(s.seed, s.lo, s.hi);
        ASSERT_TRUE(f.generator->Build());
        const CityModel& m = *f.generator->model();
        const MarkerList& list = f.generator->markers();
        EXPECT_GE(m.width(), s.lo);
        EXPECT_LE(m.width(), s.hi);
        EXPECT_GE(m.depth(), s.lo);
        EXPECT_LE(m.depth(), s.hi);
        for (int z = 0; z < m.depth(); ++z) {
            for (int x = 0; x < m.width(); ++x) {
                const auto& at = m.MarkersAt(x, z);
                ASSERT_FALSE(at.empty()) << "cell " << x << "," << z;
                // MarkersAt gives indexes into the marker list, not markers.
                const Marker& first = *list[static_cast<size_t>(at[0])];
                if (m.IsRoad(x, z)) {
                    // Fatal on failure, because at[1] is read just below.
                    ASSERT_GE(at.size(), 2u);
                    EXPECT_EQ(first.name, ExpectedShape(m, x, z)) << "seed " << s.seed << " cell " << x << "," << z;
                    EXPECT_EQ(list[static_cast<size_t>(at[1])]->name, "Road");
                    EXPECT_EQ(list[static_cast<size_t>(at[1])]->transform, first.transform);
                    for (size_t k = 2; k < at.size(); ++k) {
                        const std::string& n = list[static_cast<size_t>(at[k])]->name;
                        // Bodies may lie on any road shape, cars only on a straight piece.
                        EXPECT_TRUE(n == "DeadBody" || (n == "Car" && first.name == "Road_S"))
                            << n << " on " << first.name;
                    }
                } else {
                    EXPECT_TRUE(IsBuilding(first.name)) << first.name;
                    EXPECT_EQ(at.size(), 1u);
                }
            }
        }
    }
}

// Flood fill from the first road cell. If it reaches fewer cells than there are road cells, some
// street is cut off from the rest.
TEST(CityGenerator, RoadsFormOneConnectedNetwork) {
    for (const Size& s : kSizes) {
        CityFixture f(s.seed, s.lo, s.hi);
        f.generator->Build();
        const CityModel& m = *f.generator->model();
        std::vector<std::pair<int, int>> roads;
        for (int z = 0; z < m.depth(); ++z)
            for (int x = 0; x < m.width(); ++x)
                if (m.IsRoad(x, z)) roads.emplace_back(x, z);
        // The search starts from roads[0], so an empty list has to stop the test here.
        ASSERT_FALSE(roads.empty());
        std::set<std::pair<int, int>> seen{roads[0]};
        std::queue<std::pair<int, int>> open;
        open.push(roads[0]);
        while (!open.empty()) {
            auto [x, z] = open.front();
            open.pop();
            // insert reports true only for a cell not seen before, so each road cell is queued
            // once and the loop ends even where streets form a ring.
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (m.IsRoad(x + dx, z + dz) && seen.insert({x + dx, z + dz}).second) open.push({x + dx, z + dz});
        }
        EXPECT_EQ(seen.size(), roads.size()) << "seed " << s.seed;
    }
}

// The theme test puts a 12-cell city at 72 m, so a cell is 6 m and 18 m is three cells in a line.
// The comparison is strict: a distance of exactly 18 m fails.
TEST(CityGenerator, JunctionsLieMoreThanEighteenMetresApart) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        CityFixture f(seed, 10, 22);
        f.generator->Build();
        std::vector<Vec3> junctions;
        int crossings = 0;
        for (const auto& m : f.generator->markers()) {
            if (!IsJunction(m->name)) continue;
            junctions.push_back(m->position());
            crossings += m->name == "Road_X";
        }
        // With fewer than two junctions the loops below would compare nothing and the test would
        // pass empty.
        ASSERT_GE(junctions.size(), 2u) << "seed " << seed;
        // The inner loop starts at i + 1, so each pair is checked once and no junction is compared
        // with itself, which would give distance 0.
        for (size_t i = 0; i < junctions.size(); ++i)
            for (size_t j = i + 1; j < junctions.size(); ++j)
                EXPECT_GT(Distance(junctions[i], junctions[j]), 18.0f) << "seed " << seed;
    }
}

TEST(CityGenerator, CellIdsNameTheirCellAndNothingSitsAtTheOrigin) {
    CityFixture f(9, 16, 20);
    f.generator->Build();
    std::map<int, GridPos> cellOf;
    for (const auto& m : f.generator->markers()) {
        // Catches a marker left at or near the world origin, and holds for cell 0,0 too.
        EXPECT_GT(Length(m->position()), 1.0f) << m->name;
        EXPECT_EQ(m->cellId, CityModel::CellId(m->gridPosition.x, m->gridPosition.z));
        EXPECT_GE(m->cellId, CityModel::kFirstCellId);
        // emplace leaves an existing entry alone, so it->second is the first cell seen with this
        // id. Several markers of one cell pass; a second cell with the same id does not.
        auto [it, fresh] = cellOf.emplace(m->cellId, m->gridPosition);
        EXPECT_EQ(it->second, m->gridPosition) << "two cells share id " << m->cellId;
    }
}

// Counts over five cities together, because a single one may happen to have few of either.
TEST(CityGenerator, CarsAndDeadBodiesAreEmitted) {
    int cars = 0, bodies = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        CityFixture f(seed, 14, 18);
        f.generator->Build();
        for (const auto& m : f.generator->markers()) {
            cars += m->name == "Car";
            bodies += m->name == "DeadBody";
        }
    }
    EXPECT_GT(cars, 10);
    EXPECT_GT(bodies, 5);
}

// Both limits of the first city lie below the smallest usable side, so the width must come out as
// exactly that side. The second has its limits swapped, and the result must still fall between 10
// and 14.
TEST(CityGenerator, SizesOutsideTheUsableRangeAreClamped) {
    CityFixture small(3, 0, 1);
    ASSERT_TRUE(small.generator->Build());
    EXPECT_EQ(small.generator->model()->width(), small.config->SmallestSide());
    CityFixture swapped(3, 14, 10);
    ASSERT_TRUE(swapped.generator->Build());
    EXPECT_GE(swapped.generator->model()->width(), 10);
    EXPECT_LE(swapped.generator->model()->width(), 14);
}

// Derives from the marker list what the theme should have placed and compares that with the
// objects found. The size is fixed at 12 so the bounds at the end are known in advance.
TEST(CityGenerator, PlacesThemeItemsStampedWithTheirCellId) {
    CityFixture f(4, 12, 12);
    ThemeItem house;
    house.name = "HouseLook";
    // The box centre is 2 m up and the half extents are 2 m, so it spans y = 0 to 4 and is 4 m
    // wide, as checked further down.
    house.collider = ThemeCollider{CityColliderKind::Building, Vec3(0, 2, 0), Vec3(2, 2, 2)};
    f.generator->theme.Add("House", house);
    ThemeItem skipped;
    skipped.name = "NeverPlaced";
    skipped.selector = std::make_shared<Never>();
    f.generator->theme.Add("Road", skipped);
    ThemeItem lifted;
    lifted.name = "Lifted";
    lifted.transformRule = std::make_shared<Lift>();
    lifted.offset = Vec3(0.0f, 0.0f, 1.0f);
    f.generator->theme.Add("Road_S", lifted);
    ThemeItem built;
    built.name = "Built";
    // The template creates the object itself, which therefore keeps the name "FromTemplate" and
    // does not take the item's name "Built".
    built.tpl = [](World& w) { return w.CreateObject("FromTemplate"); };
    f.generator->theme.Add("Road_E", built);
    ASSERT_TRUE(f.generator->Build());

    std::map<std::string, int> expected;
    std::map<int, Vec3> roadSAt;  // cell id -> marker position
    for (const auto& m : f.generator->markers()) {
        if (m->name == "House") expected["HouseLook"]++;
        if (m->name == "Road_S") {
            expected["Lifted"]++;
            // Lift's offset (0, 3, 0) plus the item's (0, 0, 1) times the rule's scale of 2 gives
            // (0, 3, 2), turned by the marker's rotation.
            roadSAt[m->cellId] = m->position() + m->rotation() * Vec3(0.0f, 3.0f, 2.0f);
        }
        if (m->name == "Road_E") expected["FromTemplate"]++;
    }
    std::map<std::string, int> placed;
    std::set<int> markerCells;
    for (const auto& m : f.generator->markers()) markerCells.insert(m->cellId);
    for (GameObject* o : f.generator->cellObjects()) {
        placed[o->name()]++;
        EXPECT_TRUE(markerCells.count(o->userData)) << o->name();
        EXPECT_EQ(o->transform().parent(), &f.generator->levelRoot()->transform());
        if (o->name() == "Lifted") {
            // Rule offset in the marker's frame, then the item's offset scaled by the rule.
            EXPECT_LT(Distance(o->transform().position(), roadSAt[o->userData]), 1e-4f);
            EXPECT_EQ(o->transform().localScale(), Vec3(2.0f));
        }
    }
    // Comparing whole maps finds missing objects as well as unwanted ones such as "NeverPlaced".
    // It must stay ahead of the expected["HouseLook"] lookup below, since operator[] would add a
    // zero entry if there were no house.
    EXPECT_EQ(placed, expected);

    const CityGeometry& g = f.generator->geometry();
    ASSERT_FALSE(g.boxes.empty());
    EXPECT_EQ(g.boxes[0].kind, CityColliderKind::Ground);
    EXPECT_EQ(g.Count(CityColliderKind::Building), static_cast<size_t>(expected["HouseLook"]));
    for (const CityBox& b : g.boxes) {
        if (b.kind != CityColliderKind::Building) continue;
        // A building box points back to the object it was made for, and both carry the same cell
        // id.
        ASSERT_TRUE(b.object);
        EXPECT_EQ(b.cellId, b.object->userData);
        // A 4 m box turned by a multiple of 90 degrees stays 4 m across.
        EXPECT_NEAR(b.Max().x - b.Min().x, 4.0f, 1e-4f);
        EXPECT_NEAR(b.Min().y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(g.boundsMin.y, -1.0f, 1e-5f);
    EXPECT_NEAR(g.boundsMax.x, 12 * 6.0f, 1e-4f);
}

// The extra marker is the only one with a theme item, so exactly one object is placed and the
// counts in the event texts are known.
TEST(CityGenerator, NotifiesListenersAndHooksInBuildOrder) {
    CityFixture f(6, 10, 10);
    auto* rec = f.object->AddComponent<Recorder>();
    rec->emitExtra = true;
    rec->Listen(*f.generator);
    ThemeItem extra;
    extra.name = "ExtraLook";
    f.generator->theme.Add("Extra", extra);
    size_t seenAtHook = 0;
    f.generator->postPlacement.push_back([&](CityGenerator& g) {
        rec->calls.push_back("hook");
        seenAtHook = g.cellObjects().size();
        EXPECT_TRUE(g.isBuilt());
    });
    ASSERT_TRUE(f.generator->Build());
    // The final list includes the listener's marker, which was added after the count was noted;
    // hence one less.
    const size_t emitted = f.generator->markers().size() - 1;
    ASSERT_EQ(rec->calls.size(), 5u);
    EXPECT_EQ(rec->calls[0], "pre-build");
    EXPECT_EQ(rec->calls[1], "layout");
    EXPECT_EQ(rec->calls[2], "markers:" + std::to_string(emitted));
    EXPECT_EQ(rec->calls[3], "hook");
    EXPECT_EQ(rec->calls[4], "complete:1");
    // The hook already sees the placed object, so hooks run after placement but before
    // buildComplete.
    EXPECT_EQ(seenAtHook, 1u);
    // The listener's marker was placed like any other.
    ASSERT_EQ(f.generator->cellObjects().size(), 1u);
    EXPECT_EQ(f.generator->cellObjects()[0]->userData, 1000);

    rec->calls.clear();
    ASSERT_TRUE(f.generator->Build());
    // A second build clears the old level before anything else. The exact count of five above
    // shows that the first build sends no such event.
    EXPECT_EQ(rec->calls.front(), "destroyed");
}

TEST(CityGenerator, RefusesABuildInsideABuild) {
    CityFixture f(6, 10, 10);
    // Starts as true, so the test also fails if the hook never runs. The inner call must be
    // refused with one logged error while the outer build still succeeds.
    bool nested = true;
    int errors = 0;
    auto sub = Log::Subscribe([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    f.generator->postPlacement.push_back([&](CityGenerator& g) { nested = g.Build(); });
    EXPECT_TRUE(f.generator->Build());
    sub.Disconnect();
    EXPECT_FALSE(nested);
    EXPECT_EQ(errors, 1);
}

// The lists are empty as soon as DestroyLevel returns, but the objects themselves go only when the
// world is stepped. Handles are used to see that, since raw pointers could not be tested
// afterwards.
TEST(CityGenerator, DestroyLevelRemovesEverythingPlaced) {
    CityFixture f(6, 10, 10);
    ThemeItem house;
    house.name = "HouseLook";
    f.generator->theme.Add("House", house);
    f.generator->Build();
    Handle<GameObject> root(f.generator->levelRoot());
    std::vector<Handle<GameObject>> placed;
    for (GameObject* o : f.generator->cellObjects()) placed.emplace_back(o);
    // Without a placed object the last loop would prove nothing.
    ASSERT_FALSE(placed.empty());
    f.generator->DestroyLevel();
    EXPECT_TRUE(f.generator->cellObjects().empty());
    EXPECT_TRUE(f.generator->markers().empty());
    EXPECT_TRUE(f.generator->geometry().boxes.empty());
    EXPECT_FALSE(f.generator->isBuilt());
    f.world.Step(0.02f);
    EXPECT_FALSE(root);
    for (const auto& h : placed) EXPECT_FALSE(h);
}

// Without its two companions the generator must return false and log one error.
TEST(CityGenerator, BuildNeedsConfigurationAndBuilder) {
    World world;
    GameObject* o = world.CreateObject("Bare");
    auto* g = o->AddComponent<CityGenerator>();
    int errors = 0;
    auto sub = Log::Subscribe([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    EXPECT_FALSE(g->Build());
    sub.Disconnect();
    EXPECT_EQ(errors, 1);
}

TEST(CityGenerator, ParkedCarsNeverStandInNeighbouringCells) {
    // Two cars side by side, one in each lane, would close the street.
    int cars = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        CityFixture f(seed, 12, 22);
        f.generator->Build();
        std::vector<GridPos> parked;
        for (const auto& m : f.generator->markers())
            if (m->name == "Car") parked.push_back(m->gridPosition);
        cars += static_cast<int>(parked.size());
        // Adds the steps along x and z, so only cells sharing an edge are too close: (3,4) and
        // (4,4) give 1 and fail, while the diagonal (3,4) and (4,5) gives 2 and passes.
        for (size_t i = 0; i < parked.size(); ++i)
            for (size_t j = i + 1; j < parked.size(); ++j)
                EXPECT_GT(std::abs(parked[i].x - parked[j].x) + std::abs(parked[i].z - parked[j].z), 1) << "seed " << seed;
    }
    // A city without cars would pass the check above, so the 40 cities must average more than one
    // each.
    EXPECT_GT(cars, 40) << "cars are still parked";
}
