#pragma once
// How a navigation mesh is voxelised and cut into tiles. Lengths in metres.

#include <string>

namespace engine {

// How each tile's walkable cells are cut into regions before polygons are
// made. On a city, Layers gives paths as short as Watershed at half its cost;
// Monotone is a little faster still but its long thin polygons lengthen paths.
// Recast's layer regions ignore area ids, so a source with more than one
// walkable area is cut with Watershed instead.
enum class NavMeshPartition {
    Watershed,
    Monotone,
    Layers,
};

struct NavMeshBuildSettings {
    // The agent the surface is cut for: radius is the clearance kept from
    // walls (agents may be wider in the crowd, up to kMaxAgentRadius).
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees

    // Half a metre keeps a 20 x 20-block city under 50 ms and still gives
    // street corners to a quarter metre.
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    int tileSize = 64;  // cells along a tile's side; layer regions stay small

    float minRegionArea = 6.0f;     // m²; smaller islands are dropped
    float mergeRegionArea = 36.0f;  // m²; smaller regions are merged into neighbours
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // cells
    float detailSampleDistance = 6.0f;    // cells between height samples, at least 1
    float detailSampleMaxError = 1.0f;    // cell heights
    NavMeshPartition partition = NavMeshPartition::Layers;
    // Recast's ledge filter also throws out every slope steeper than
    // atan(climb / (2 × cellSize)), 22° at these cells, so it stays off:
    // erosion already keeps agents back from drops, and neighbouring cells
    // still connect only within the climb.
    bool filterLedges = false;

    // Tiles are independent, so they are built on worker threads; the result
    // does not depend on the count. 0 takes every core, up to 16.
    int threads = 0;

    // False, naming the bad field in *error, when unusable.
    bool Validate(std::string* error = nullptr) const;
};

// The widest agent the crowd takes; a larger radius is clamped to it.
inline constexpr float kMaxAgentRadius = 1.4f;

}  // namespace engine
