/*
 * Builds navigation meshes from small hand-made scenes and checks which inputs the builder
 * refuses, what floor it leaves, and how point, path and ray queries answer on it. Scenes go in as
 * a NavMeshSource of ground, boxes and triangles, and come back as a NavMesh, or null with a
 * logged reason. Expected numbers are worked out from the scene's own dimensions plus the agent's
 * clearance, so moving a box means recomputing the checks below it. Queries run on default build
 * settings except where a test sets its own.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

using qmtest::LogCapture;

// 40 x 40 m of ground with a 20 m wall across the middle, x from -10 to 10 at z = 0.
NavMeshSource WallScene() {
    NavMeshSource s;
    s.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    // Centred at y = 1.5 with height 3, the wall stands on the ground; its faces are at z = -0.5
    // and 0.5. The rejection cases below also depend on this scene having at least five indices,
    // three vertices and one volume to spoil.
    s.AddBox({0.0f, 1.5f, 0.0f}, {20.0f, 3.0f, 1.0f});
    return s;
}

// Capturing starts before the build so that a failure prints the builder's own log. A function
// that returns a value cannot use ASSERT, so a failed build still returns null and callers must
// check the pointer before using it.
std::unique_ptr<NavMesh> BuildOrFail(const NavMeshSource& s, const NavMeshBuildSettings& settings = {}) {
    LogCapture log;
    auto mesh = NavMeshBuilder::Build(s, settings);
    EXPECT_TRUE(mesh) << log.All();
    return mesh;
}

TEST(NavMeshBuilder, RejectsBadSourceNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(NavMeshSource&)> spoil;
        const char* message;
    };
    // Each entry breaks one thing. The extra index 0 is itself valid, so only the count is off,
    // and the area list is first resized to one per triangle so that the id 40, not the list
    // length, is what gets reported.
    const Case cases[] = {
        {"no triangles", [](NavMeshSource& s) { s = NavMeshSource{}; }, "NavMeshSource.indices is empty"},
        {"index out of range", [](NavMeshSource& s) { s.indices[4] = 999; }, "NavMeshSource.indices[4] = 999"},
        {"ragged index list", [](NavMeshSource& s) { s.indices.push_back(0); }, "not a multiple of 3"},
        {"vertex not finite", [](NavMeshSource& s) { s.vertices[2].y = std::nanf(""); }, "NavMeshSource.vertices[2]"},
        {"areas not one per triangle", [](NavMeshSource& s) { s.areas.assign(3, 1); }, "NavMeshSource.areas has 3"},
        {"area id too large", [](NavMeshSource& s) { s.areas.assign(s.indices.size() / 3, 1); s.areas[1] = 40; },
         "NavMeshSource.areas[1] = 40"},
        {"volume footprint too small", [](NavMeshSource& s) { s.volumes[0].footprint.resize(2); },
         "NavMeshSource.volumes[0].footprint"},
    };
    for (const Case& c : cases) {
        NavMeshSource s = WallScene();
        c.spoil(s);
        // A new capture per case, so a message logged for an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(NavMeshBuilder::Build(s), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.All();
    }
}

TEST(NavMeshBuilder, RejectsBadSettingsNamingTheField) {
    struct Case {
        std::function<void(NavMeshBuildSettings&)> spoil;
        const char* field;
    };
    // The messages include the rejected value, except for NaN, whose printed form differs between
    // platforms.
    const Case cases[] = {
        {[](NavMeshBuildSettings& s) { s.agentRadius = 2.0f; }, "NavMeshBuildSettings.agentRadius = 2"},
        {[](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }, "NavMeshBuildSettings.cellSize = 0"},
        {[](NavMeshBuildSettings& s) { s.agentMaxSlope = std::nanf(""); }, "NavMeshBuildSettings.agentMaxSlope"},
        {[](NavMeshBuildSettings& s) { s.tileSize = 4; }, "NavMeshBuildSettings.tileSize = 4"},
    };
    for (const Case& c : cases) {
        NavMeshBuildSettings settings;
        c.spoil(settings);
        LogCapture log;
        EXPECT_EQ(NavMeshBuilder::Build(WallScene(), settings), nullptr) << c.field;
        EXPECT_TRUE(log.Contains(c.field)) << log.All();
    }
}

// The bytes of every tile, in tile order.
std::vector<std::vector<unsigned char>> TileBytes(const NavMesh& mesh) {
    std::vector<std::vector<unsigned char>> out;
    const dtNavMesh* dt = mesh.detourNavMesh();
    for (int i = 0; i < dt->getMaxTiles(); ++i) {
        const dtMeshTile* t = dt->getTile(i);
        // getMaxTiles is the capacity, not the number in use; an empty slot has no header and is
        // skipped.
        if (!t || !t->header) continue;
        // The data block also holds the links Detour writes when it joins neighbouring tiles, so
        // the comparison covers connections as well as shapes.
        out.emplace_back(t->data, t->data + t->dataSize);
    }
    return out;
}

TEST(NavMeshBuilder, TiledMeshIsTheSameWhateverTheThreadCount) {
    NavMeshSource s;
    s.AddGround({0.0f, 0.0f}, {100.0f, 100.0f});
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) s.AddBox({10.0f + i * 20.0f, 4.0f, 10.0f + j * 20.0f}, {12.0f, 8.0f, 12.0f}, i * 7.0f);
    NavMeshBuildSettings settings;
    settings.tileSize = 64;
    settings.threads = 1;
    auto one = BuildOrFail(s, settings);
    settings.threads = 4;
    auto four = BuildOrFail(s, settings);
    ASSERT_TRUE(one && four);
    // Ten or more tiles are required, since a mesh of a single tile would say little about threads
    // finishing in a different order.
    EXPECT_GT(one->tileCount(), 9) << "the city is cut into tiles";
    EXPECT_EQ(one->polygonCount(), four->polygonCount());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the raw bytes.
    EXPECT_TRUE(TileBytes(*one) == TileBytes(*four));
}

TEST(NavMeshBuilder, CarvedBuildingLeavesNoFloorInside) {
    NavMeshSource s;
    s.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    // Walls at x and z = -6 and 6, roof at y = 10. From the centre the nearest floor is more than
    // 6 m away, well outside the 2 m search.
    s.AddBox({0.0f, 5.0f, 0.0f}, {12.0f, 10.0f, 12.0f});
    auto mesh = BuildOrFail(s);
    ASSERT_TRUE(mesh);
    NavMeshHit hit;
    EXPECT_FALSE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, hit, 2.0f)) << "found " << hit.position.x << ", " << hit.position.z;
    EXPECT_FALSE(mesh->SamplePosition({0.0f, 10.0f, 0.0f}, hit, 2.0f)) << "the roof is carved too";
    // This point is 0.2 m outside the wall but still within the clearance, so the snap has to push
    // it outward.
    ASSERT_TRUE(mesh->SamplePosition({0.0f, 0.0f, 6.2f}, hit, 2.0f));
    EXPECT_GE(hit.position.z, 6.0f + 0.45f) << "the agent's clearance is kept from the walls";
}

TEST(NavMeshBuilder, ClimbAndSlopeLimitWhatConnects) {
    struct Case {
        const char* what;
        float step;         // height of a platform beside the ground, 0 for none
        float rampDegrees;  // slope of a ramp up to a 2 m platform, 0 for none
        bool connected;
    };
    const Case cases[] = {
        {"step below the climb", 0.3f, 0.0f, true},
        {"step above the climb", 0.6f, 0.0f, false},
        {"gentle ramp", 0.0f, 30.0f, true},
        {"steep ramp", 0.0f, 60.0f, false},
    };
    for (const Case& c : cases) {
        NavMeshSource s;
        s.AddGround({-20.0f, -20.0f}, {0.0f, 20.0f});
        // A ramp case has step 0 and gets the 2 m platform.
        const float top = c.step > 0.0f ? c.step : 2.0f;
        float platformX = 0.0f;
        if (c.rampDegrees > 0.0f) {
            // 2 m of rise takes a run of about 3.46 m at 30 degrees and 1.15 m at 60.
            const float run = top / std::tan(c.rampDegrees * kDeg2Rad);
            // Both triangles wind so that their normals point up; reversing the order would turn
            // the ramp face down.
            s.AddTriangles({{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, {run, top, 5.0f}, {run, top, -5.0f}},
                           std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
            platformX = run;
        }
        // The box begins at platformX, touching the ground's edge or the ramp's upper end, and its
        // top lies at the chosen height. With a ramp, the gap beside it leaves the ramp as the one
        // way up.
        s.AddBox({platformX + 10.0f, top * 0.5f, 0.0f}, {20.0f, top, 40.0f}, 0.0f, /*walkableTop*/ true);
        auto mesh = BuildOrFail(s);
        ASSERT_TRUE(mesh) << c.what;
        NavMeshPath path;
        // The call succeeds even when the platform cannot be reached; the status tells a complete
        // path from one that stops short.
        ASSERT_TRUE(mesh->CalculatePath({-10.0f, 0.0f, 0.0f}, {platformX + 10.0f, top, 0.0f}, path)) << c.what;
        EXPECT_EQ(path.status == NavMeshPathStatus::PathComplete, c.connected) << c.what;
    }
}

TEST(NavMeshBuilder, AreaMaskKeepsPathsOffExcludedAreas) {
    // Two fields joined only by a strip of area 3.
    NavMeshSource s;
    s.AddGround({-20.0f, -20.0f}, {-2.0f, 20.0f});
    s.AddGround({-2.0f, -20.0f}, {2.0f, 20.0f}, 0.0f, 3);
    s.AddGround({2.0f, -20.0f}, {20.0f, 20.0f});
    for (NavMeshPartition partition : {NavMeshPartition::Watershed, NavMeshPartition::Monotone, NavMeshPartition::Layers}) {
        NavMeshBuildSettings settings;
        settings.partition = partition;
        auto mesh = BuildOrFail(s, settings);
        ASSERT_TRUE(mesh);
        const int p = static_cast<int>(partition);
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, path)) << "partition " << p;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "partition " << p;
        const int walkableOnly = 1 << kNavAreaWalkable;
        // path still says PathComplete from the call above, so the next check also proves that
        // this call overwrites the status.
        mesh->CalculatePath({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, path, walkableOnly);
        EXPECT_NE(path.status, NavMeshPathStatus::PathComplete) << "partition " << p;
        NavMeshHit hit;
        ASSERT_TRUE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, hit, 1.0f)) << "partition " << p;
        // The mask is a bit, 8 for area 3, not the area number. The strip's edges are 2 m away, so
        // a 1 m search cannot pick up the fields.
        EXPECT_EQ(hit.mask, 1 << 3) << "partition " << p;
    }
}

TEST(NavMeshQueries, SamplePositionSnapsWithinTheDistanceOnly) {
    auto mesh = BuildOrFail(WallScene());
    ASSERT_TRUE(mesh);
    struct Case {
        Vec3 source;
        float maxDistance;
        bool found;
    };
    // In order: 1 m above open ground with enough reach, then with too little; inside the wall,
    // where floor lies about 0.9 m away; 40 m beyond the ground's edge; and a negative distance,
    // which finds nothing.
    for (const Case& c : {Case{{5.0f, 1.0f, 8.0f}, 2.0f, true}, Case{{5.0f, 1.0f, 8.0f}, 0.5f, false},
                          Case{{5.0f, 0.0f, 0.1f}, 2.0f, true}, Case{{60.0f, 0.0f, 0.0f}, 5.0f, false},
                          Case{{5.0f, 0.0f, 8.0f}, -1.0f, false}}) {
        NavMeshHit hit;
        EXPECT_EQ(mesh->SamplePosition(c.source, hit, c.maxDistance), c.found)
            << c.source.x << ", " << c.source.y << ", " << c.source.z << " within " << c.maxDistance;
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_FALSE(std::fabs(hit.position.x) < 10.5f && std::fabs(hit.position.z) < 0.95f) << "inside the wall's clearance";
    }
}

// Inside a block far from its edges there is nothing to snap to, though the
// large polygons round the block reach into the search box.
TEST(NavMeshQueries, NothingWithinTheBoxIsNoSnapEvenBesideLargePolygons) {
    NavMeshSource s;
    s.AddGround({-30.0f, -30.0f}, {30.0f, 30.0f});
    // The two blocks leave a 1 m slit between z = -0.5 and 0.5, which the clearance from both
    // sides closes.
    s.AddBox({0.0f, 1.5f, -4.5f}, {16.0f, 3.0f, 8.0f});
    s.AddBox({0.0f, 1.5f, 4.5f}, {16.0f, 3.0f, 8.0f});
    auto mesh = BuildOrFail(s);
    ASSERT_TRUE(mesh);
    Vec3 nearest;
    EXPECT_EQ(mesh->FindNearest({0.0f, 0.0f, 0.0f}, mesh->snapHalfExtents, kNavAllAreas, nearest), 0u)
        << "snapped to " << nearest.x << ", " << nearest.y << ", " << nearest.z;
    NavMeshPath path;
    // An end point that cannot be snapped fails the call outright, unlike an unreachable one,
    // which still yields a path.
    EXPECT_FALSE(mesh->CalculatePath({20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, path));
    // A 10 m half extent reaches past the blocks' ends at x = -8 and 8. Both sides are equally
    // near, hence the absolute value.
    ASSERT_NE(mesh->FindNearest({0.0f, 0.0f, 0.0f}, Vec3(10.0f), kNavAllAreas, nearest), 0u);
    EXPECT_NEAR(std::fabs(nearest.x), 8.5f, 0.5f);
    EXPECT_NEAR(nearest.z, 0.0f, 0.5f);
}

TEST(NavMeshQueries, PathGoesAroundTheWallAndRaysStopAtIt) {
    auto mesh = BuildOrFail(WallScene());
    ASSERT_TRUE(mesh);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(std::fabs(path.corners[1].x), 10.0f) << "turns round an end of the wall";
    // Two straight legs touching the wall's very end would measure about 22.4 m; the clearance
    // makes the real path longer.
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(10.0f * 10.0f + 5.0f * 5.0f));

    NavMeshHit hit;
    EXPECT_TRUE(mesh->Raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, hit));
    // Wall face at -0.5 less about 0.5 of clearance, which is 4 m from the start.
    EXPECT_NEAR(hit.position.z, -1.0f, 0.2f) << "stops at the clearance in front of the wall";
    EXPECT_NEAR(hit.distance, 4.0f, 0.2f);
    EXPECT_FALSE(mesh->Raycast({15.0f, 0.0f, -5.0f}, {15.0f, 0.0f, 5.0f}, hit)) << "open ground beside the wall";
    // With nothing in the way the ray returns false and still reports its end point.
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
}

}  // namespace
