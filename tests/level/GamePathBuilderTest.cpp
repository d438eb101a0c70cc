#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/DayCity.h"
#include "level/EnemySpawnPointObject.h"
#include "MapCity.h"
#include "support/LogCapture.h"

using engine::GridPos;
using engine::Marker;
using Quellmarch::GamePathBuilder;

namespace {


std::vector<GridPos> SpawnCells(const Quellmarch::GamePath& p) {
    std::vector<GridPos> out;
    for (const auto& s : p.enemiesSpawnPoints) out.push_back(s->gridPosition);
    return out;
}

// The path selection done literally: every walk is stored at the node it
// ends at and taken away again when it is extended, then all stored walks are
// numbered node by node and the longest, last numbered, wins.
class LiteralPath {
public:
    explicit LiteralPath(const engine::MarkerList& list) : list_(list) {
        for (const auto& m : list)
            if (m->name == "Road_X" || m->name == "Road_T" || m->name == "Road_Corner")
                nodes_.push_back({m.get(), {}, {}});
        for (size_t i = 0; i < nodes_.size(); ++i)
            for (size_t j = 0; j < nodes_.size(); ++j)
                if (i != j && Straight(*nodes_[i].marker, *nodes_[j].marker))
                    nodes_[i].neighbours.push_back(static_cast<int>(j));
    }

    std::vector<const Marker*> Path() {
        if (nodes_.empty()) return {};
        Explore(0, std::make_shared<Walk>());
        std::shared_ptr<Walk> best;
        for (auto& n : nodes_)
            for (auto& w : n.gamePaths)
                if (!best || w->size() >= best->size()) best = w;
        if (!best) return {};
        std::vector<const Marker*> out;
        for (int i : *best) out.push_back(nodes_[static_cast<size_t>(i)].marker);
        for (auto& n : nodes_)
            if (std::find(n.gamePaths.begin(), n.gamePaths.end(), best) != n.gamePaths.end()) {
                out.push_back(n.marker);
                break;
            }
        return out;
    }

    // After Path: the walks stored at the n-th junction, as markers.
    std::vector<std::vector<const Marker*>> WalksAt(size_t n) const {
        std::vector<std::vector<const Marker*>> out;
        for (const auto& w : nodes_[n].gamePaths) {
            auto& markers = out.emplace_back();
            for (int i : *w) markers.push_back(nodes_[static_cast<size_t>(i)].marker);
        }
        return out;
    }

private:
    using Walk = std::vector<int>;
    struct Node {
        const Marker* marker;
        std::vector<int> neighbours;
        std::vector<std::shared_ptr<Walk>> gamePaths;
    };

    const Marker* FirstAt(const GridPos& g) const {
        for (const auto& m : list_)
            if (m->gridPosition == g) return m.get();
        return nullptr;
    }
    bool Straight(const Marker& a, const Marker& b) const {
        GridPos ga = a.gridPosition, gb = b.gridPosition;
        auto ok = [&](GridPos c) {
            if (c == ga || c == gb) return true;
            const Marker* f = FirstAt(c);
            return f && f->name == "Road_S";
        };
        if (ga.x == gb.x) {
            for (int z = ga.z;; z += gb.z >= ga.z ? 1 : -1) {
                if (!ok({ga.x, ga.y, z})) return false;
                if (z == gb.z) return true;
            }
        }
        if (ga.z == gb.z) {
            for (int x = ga.x;; x += gb.x >= ga.x ? 1 : -1) {
                if (!ok({x, ga.y, ga.z})) return false;
                if (x == gb.x) return true;
            }
        }
        return false;
    }
    void Explore(int n, const std::shared_ptr<Walk>& p) {
        std::vector<int> candidates;
        for (int c : nodes_[static_cast<size_t>(n)].neighbours)
            if (std::find(p->begin(), p->end(), c) == p->end()) candidates.push_back(c);
        for (int c : candidates) {
            auto& own = nodes_[static_cast<size_t>(n)].gamePaths;
            own.erase(std::remove(own.begin(), own.end(), p), own.end());
            auto e = std::make_shared<Walk>(*p);
            e->push_back(n);
            nodes_[static_cast<size_t>(c)].gamePaths.push_back(e);
            Explore(c, e);
        }
    }

    const engine::MarkerList& list_;
    std::vector<Node> nodes_;
};

std::vector<const Marker*> BuiltPath(const GamePathBuilder& b) {
    std::vector<const Marker*> out;
    for (const auto& p : b.finalPath()) out.push_back(p->marker.get());
    return out;
}

}  // namespace

TEST(GamePathBuilder, StraightRoadJoinsJunctionsOnOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        GridPos a, b;
        bool joined;
    };
    const Case cases[] = {
        {"straight pieces between", {"X", "S", "S", "S", "S", "X"}, {0, 0, 0}, {0, 0, 5}, true},
        {"junction between", {"X", "S", "S", "X", "S", "X"}, {0, 0, 0}, {0, 0, 5}, false},
        {"a to the middle junction", {"X", "S", "S", "X", "S", "X"}, {0, 0, 0}, {0, 0, 3}, true},
        {"middle junction to b", {"X", "S", "S", "X", "S", "X"}, {0, 0, 3}, {0, 0, 5}, true},
        {"walking backwards", {"X", "S", "S", "S", "S", "X"}, {0, 0, 5}, {0, 0, 0}, true},
        {"next to each other", {"TC"}, {0, 0, 0}, {1, 0, 0}, true},
        {"along x", {"CSSST"}, {0, 0, 0}, {4, 0, 0}, true},
        {"a cell without markers between", {"CS ST"}, {0, 0, 0}, {4, 0, 0}, false},
        {"a plot between", {"CS.ST"}, {0, 0, 0}, {4, 0, 0}, false},
        {"a dead end between", {"CSEST"}, {0, 0, 0}, {4, 0, 0}, false},
        {"off both lines", {"CS", "SC"}, {0, 0, 0}, {1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        MapCity city;
        city.Build(c.rows);
        const Marker* a = city.JunctionAt(c.a.x, c.a.z);
        const Marker* b = city.JunctionAt(c.b.x, c.b.z);
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_EQ(city.path->IsStraightRoadBetween(*a, *b), c.joined) << c.what;
        // The neighbour lists agree.
        const auto& nbrs = city.path->FindNode(a)->nearestNeighbors;
        bool listed = std::any_of(nbrs.begin(), nbrs.end(), [&](const auto& m) { return m.get() == b; });
        EXPECT_EQ(listed, c.joined) << c.what;
    }
}

TEST(GamePathBuilder, LongestWalkFromTheFirstJunctionBecomesThePath) {
    MapCity city;
    // Start (0,0); the gap at (1,0) cuts it off from (3,0), so the way is
    // round the block; the spur east of (3,0) ends in a dead end, no junction.
    city.Build({
        "C SCSE",
        "S  S  ",
        "S  S  ",
        "CSSC  ",
    });
    ASSERT_EQ(city.path->GetPathLength(), 4);
    std::vector<GridPos> expected{{0, 0, 0}, {0, 0, 3}, {3, 0, 3}, {3, 0, 0}};
    EXPECT_EQ(city.PathCells(), expected);
    EXPECT_EQ(city.completions, 1);
}

TEST(GamePathBuilder, EquallyLongWalksGoToTheOneListedLast) {
    {
        // Two walks of three points end at different junctions: the later junction wins.
        MapCity city;
        city.Build({
            "  C  ",
            "  S  ",
            "CSTSC",
        });
        std::vector<GridPos> expected{{2, 0, 0}, {2, 0, 2}, {4, 0, 2}};
        EXPECT_EQ(city.PathCells(), expected) << "later end junction";
    }
    {
        // Four equally long walks; two end at (8,4), and the one found later there wins.
        MapCity city;
        city.Build({
            "CSSSC    ",
            "S   S    ",
            "S   S    ",
            "S   S    ",
            "CSSSTSSSC",
        });
        std::vector<GridPos> expected{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {8, 0, 4}};
        EXPECT_EQ(city.PathCells(), expected) << "later in the same junction's list";
    }
}

TEST(GamePathBuilder, SelectionMatchesEnumeratingEveryWalk) {
    engine::Random random(2024);
    int compared = 0, longer = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = random.RangeInclusive(3, 7), d = random.RangeInclusive(3, 7);
        std::vector<std::string> rows(static_cast<size_t>(d));
        int junctions = 0;
        for (auto& r : rows)
            for (int x = 0; x < w; ++x) {
                float u = random.Value01Exclusive();
                char c = u < 0.3f ? "XTC"[random.Range(0, 3)] : u < 0.75f ? 'S' : u < 0.9f ? '.' : ' ';
                junctions += c == 'X' || c == 'T' || c == 'C';
                r.push_back(c);
            }
        if (junctions > 14) continue;
        MapCity city;
        city.Build(rows);
        LiteralPath literal(city.builder->markers());
        EXPECT_EQ(BuiltPath(*city.path), literal.Path()) << "round " << round;
        compared++;
        longer += city.path->GetPathLength() >= 4;
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(longer, 50);  // the maps give real choices, not just single links

    // And on generated cities.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::World world;
        engine::GameObject* o = Quellmarch::CreateLevelGenerator(world);
        auto* config = o->GetComponent<engine::CityConfig>();
        config->seed = seed;
        config->minCitySize = 10;
        config->maxCitySize = 20;
        o->GetComponent<engine::CityGenerator>()->Build();
        auto* path = o->GetComponent<GamePathBuilder>();
        // The literal selection sees the list as it was before the path's own markers.
        engine::MarkerList before;
        for (const auto& m : o->GetComponent<engine::CityGenerator>()->markers())
            if (m->name != "GamePath" && m->name != "EnemiesSpawnPoint") before.push_back(m);
        LiteralPath literal(before);
        EXPECT_EQ(BuiltPath(*path), literal.Path()) << "seed " << seed;
    }
}

TEST(GamePathBuilder, EachNodeHoldsTheWalksThatEndThereAndCannotGoOn) {
    engine::Random random(77);
    int withWalks = 0;
    for (int round = 0; round < 120; ++round) {
        const int w = random.RangeInclusive(3, 6), d = random.RangeInclusive(3, 6);
        std::vector<std::string> rows(static_cast<size_t>(d));
        int junctions = 0;
        for (auto& r : rows)
            for (int x = 0; x < w; ++x) {
                float u = random.Value01Exclusive();
                char c = u < 0.3f ? "XTC"[random.Range(0, 3)] : u < 0.75f ? 'S' : u < 0.9f ? '.' : ' ';
                junctions += c == 'X' || c == 'T' || c == 'C';
                r.push_back(c);
            }
        if (junctions > 12) continue;
        MapCity city;
        city.Build(rows);
        LiteralPath literal(city.builder->markers());
        literal.Path();
        const auto& nodes = city.path->pathNodes();
        for (size_t n = 0; n < nodes.size(); ++n) {
            std::vector<std::vector<const Marker*>> built;
            for (const auto& walk : nodes[n]->gamePaths) {
                auto& markers = built.emplace_back();
                for (const auto& node : walk) markers.push_back(node->marker.get());
            }
            EXPECT_EQ(built, literal.WalksAt(n)) << "round " << round << ", node " << n;
            withWalks += !built.empty();
        }
    }
    EXPECT_GT(withWalks, 100);
}

TEST(GamePathBuilder, PathMarkersCarryCellIdsFromAThousand) {
    MapCity city;
    city.Build({"CSTSTSTSC"});
    ASSERT_EQ(city.path->GetPathLength(), 5);
    const auto& list = city.builder->markers();
    std::vector<const Marker*> pathMarkers;
    for (const auto& m : list)
        if (m->name == "GamePath") pathMarkers.push_back(m.get());
    ASSERT_EQ(pathMarkers.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Quellmarch::GamePath* p = city.path->GetPathNode(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->gamePathMarker.get(), pathMarkers[static_cast<size_t>(i)]);
        EXPECT_EQ(p->gamePathMarker->cellId, 1000 + i);
        EXPECT_EQ(p->gamePathMarker->gridPosition, p->marker->gridPosition);
        EXPECT_EQ(p->gamePathMarker->transform, p->marker->transform);
        auto back = std::any_cast<std::weak_ptr<Quellmarch::GamePath>>(p->gamePathMarker->attached).lock();
        EXPECT_EQ(back.get(), p);
    }
    // Path markers come last, after the spawn points.
    EXPECT_EQ(list.back()->cellId, 1004);
}

TEST(GamePathBuilder, SpawnPointsLookAheadAndToBothSidesNeverBack) {
    MapCity city;
    city.path->maxEnemiesSpawnPoints = 4;
    // The path runs north from (4,0) through the crossing (4,4) to (4,8).
    city.Build({
        "    C    ",
        "    S    ",
        "    S    ",
        "    S    ",
        "ESSSXSSSE",
        "    S    ",
        "    S    ",
        "    S    ",
        "    C    ",
    });
    ASSERT_EQ(city.path->GetPathLength(), 3);
    // Same x, larger z than the point before: +x, then -x, then +z; the road
    // back to (4,0) is never offered.
    std::vector<GridPos> expected{{8, 0, 4}, {0, 0, 4}, {4, 0, 8}};
    EXPECT_EQ(SpawnCells(*city.path->GetPathNode(1)), expected);
    EXPECT_TRUE(city.path->GetPathNode(0)->enemiesSpawnPoints.empty());
    EXPECT_TRUE(city.path->GetPathNode(2)->enemiesSpawnPoints.empty());
    // Spawn points stand on the road cell's "Road" marker, with cell id -1.
    const auto& spawn = city.path->GetPathNode(1)->enemiesSpawnPoints[0];
    EXPECT_EQ(spawn->name, "EnemiesSpawnPoint");
    EXPECT_EQ(spawn->cellId, -1);
    auto road = std::any_cast<engine::MarkerRef>(spawn->attached);
    EXPECT_EQ(road->name, "Road");
    EXPECT_EQ(road->gridPosition, spawn->gridPosition);
    EXPECT_EQ(road->transform, spawn->transform);
}

TEST(GamePathBuilder, SpawnPointSearchFallsBackToNearerCells) {
    const std::vector<std::string> rows{
        "    C    ", "    S    ", "    S    ", "    S    ", "ESSSXSTSE",
        "    S    ", "    S    ", "    S    ", "    C    ",
    };
    {
        MapCity city;
        city.Build(rows);
        ASSERT_EQ(city.path->GetPathLength(), 3);
        // East: (8,4) and (7,4) are cut off by the T at (6,4); the T itself is taken.
        std::vector<GridPos> expected{{6, 0, 4}, {0, 0, 4}, {4, 0, 8}};
        EXPECT_EQ(SpawnCells(*city.path->GetPathNode(1)), expected);
    }
    {
        MapCity city;
        city.path->maxEnemiesSpawnPoints = 1;
        city.Build(rows);
        std::vector<GridPos> expected{{6, 0, 4}};
        EXPECT_EQ(SpawnCells(*city.path->GetPathNode(1)), expected) << "only the first direction's";
        int spawnMarkers = 0;
        for (const auto& m : city.builder->markers()) spawnMarkers += m->name == "EnemiesSpawnPoint";
        EXPECT_EQ(spawnMarkers, 1);
    }
    {
        MapCity city;
        city.path->enemiesSpawnPointsDestination = 1;
        city.Build(rows);
        // Only the cells next to the point are looked at.
        std::vector<GridPos> expected{{5, 0, 4}, {3, 0, 4}, {4, 0, 5}};
        EXPECT_EQ(SpawnCells(*city.path->GetPathNode(1)), expected);
    }
}

TEST(GamePathBuilder, SpawnPointsGoToInnerPointsUpToTheLastIndex) {
    // Ten junctions in a row: each inner point finds the next junction ahead.
    const std::vector<std::string> rows{"CSTSTSTSTSTSTSTSTSC"};
    struct Case {
        int last;
        std::vector<int> withSpawns;
    };
    const Case cases[] = {
        {-1, {1, 2, 3, 4, 5, 6, 7, 8}}, {2, {1, 2}}, {0, {}}, {1, {1}}, {20, {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case& c : cases) {
        MapCity city;
        city.path->lastGamePathIndexWithEnemies = c.last;
        city.Build(rows);
        ASSERT_EQ(city.path->GetPathLength(), 10);
        std::vector<int> got;
        for (int i = 0; i < 10; ++i)
            if (!city.path->GetPathNode(i)->enemiesSpawnPoints.empty()) got.push_back(i);
        EXPECT_EQ(got, c.withSpawns) << "lastGamePathIndexWithEnemies " << c.last;
    }
    MapCity two;
    two.Build({"CSSC"});
    ASSERT_EQ(two.path->GetPathLength(), 2);
    for (const auto& m : two.builder->markers()) EXPECT_NE(m->name, "EnemiesSpawnPoint");
    MapCity off;
    off.path->addEnemiesSpawnPoints = false;
    off.Build(rows);
    for (const auto& m : off.builder->markers()) EXPECT_NE(m->name, "EnemiesSpawnPoint");
}

TEST(GamePathBuilder, CreatPathFalseBuildsNothingAndStaysQuiet) {
    MapCity city;
    city.path->creatPath = false;
    city.Build({"CSTSC"});
    const size_t emitted = city.builder->markers().size();
    EXPECT_EQ(city.path->GetPathLength(), 0);
    EXPECT_EQ(city.completions, 0);
    EXPECT_EQ(city.builder->markers().size(), emitted);
    EXPECT_EQ(city.path->levelMarkers(), city.builder->markerList());
}

TEST(GamePathBuilder, CityWithoutAPathStillCompletes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no junction", {"ESSSE", "....."}},
        {"start junction without a neighbour", {"C.ESE", ".....", "CSSSC"}},
    };
    for (const Case& c : cases) {
        qmtest::LogCapture log;
        MapCity city;
        city.Build(c.rows);
        EXPECT_EQ(city.path->GetPathLength(), 0) << c.what;
        EXPECT_EQ(city.completions, 1) << c.what;
        EXPECT_EQ(log.Errors(), 1) << c.what;
        for (const auto& m : city.builder->markers()) EXPECT_NE(m->name, "GamePath") << c.what;
    }
}

TEST(GamePathBuilder, PathPointsOutsideThePathAreRefused) {
    MapCity city;
    city.Build({"CSTSC"});
    ASSERT_EQ(city.path->GetPathLength(), 3);
    for (int bad : {-1, 3, 1000}) {
        qmtest::LogCapture log;
        EXPECT_EQ(city.path->GetPathNode(bad), nullptr) << bad;
        EXPECT_EQ(log.Errors(), 1) << bad;
    }
    EXPECT_NE(city.path->GetPathNode(2), nullptr);
}

TEST(GamePathBuilder, EveryReportStartsAfresh) {
    MapCity city;
    city.Build({"CSTSTSC"});
    ASSERT_EQ(city.path->GetPathLength(), 4);
    city.Build({"CSC"});
    EXPECT_EQ(city.path->GetPathLength(), 2);
    EXPECT_EQ(city.path->junctions().size(), 2u);
    EXPECT_EQ(city.completions, 2);
}

TEST(GamePathBuilder, ListensToTheGeneratorOnItsObject) {
    engine::World world;
    engine::GameObject* o = Quellmarch::CreateLevelGenerator(world);
    auto* config = o->GetComponent<engine::CityConfig>();
    config->seed = 12;
    config->minCitySize = 14;
    config->maxCitySize = 16;
    auto* path = o->GetComponent<GamePathBuilder>();
    int completions = 0;
    size_t placedAtCompletion = 99;
    auto* generator = o->GetComponent<engine::CityGenerator>();
    path->dungeonBuilderCompleted.AddListener([&] {
        completions++;
        placedAtCompletion = generator->cellObjects().size();
    });
    ASSERT_TRUE(generator->Build());
    EXPECT_EQ(completions, 1);
    // Completion comes before the city places anything; the path objects follow in the same build.
    EXPECT_EQ(placedAtCompletion, 0u);
    ASSERT_GE(path->GetPathLength(), 2);
    std::vector<int> pathObjects;
    int spawnObjects = 0, spawnMarkers = 0;
    for (engine::GameObject* g : generator->cellObjects()) {
        if (g->name() == "GamePath") pathObjects.push_back(g->userData);
        if (g->GetComponent<Quellmarch::EnemySpawnPointObject>()) spawnObjects++;
    }
    for (const auto& m : generator->markers()) spawnMarkers += m->name == "EnemiesSpawnPoint";
    ASSERT_EQ(static_cast<int>(pathObjects.size()), path->GetPathLength());
    for (int i = 0; i < path->GetPathLength(); ++i) EXPECT_EQ(pathObjects[static_cast<size_t>(i)], 1000 + i);
    EXPECT_EQ(spawnObjects, spawnMarkers);
    // No other placed object answers to a path point's cell id.
    for (engine::GameObject* g : generator->cellObjects())
        if (g->name() != "GamePath") {
            EXPECT_FALSE(g->userData >= 1000 && g->userData < 1000 + path->GetPathLength()) << g->name();
        }
}
