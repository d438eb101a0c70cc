#pragma once
// Builds a tiled navigation mesh from world-space triangles with Recast.
//
// The bounds of the geometry are cut into square tiles of tileSize cells;
// each tile is voxelised and polygonised on its own (so the cost grows with
// the area covered) and on worker threads. A tile's result depends only on
// the input, so every run gives the same mesh whatever the thread count.

#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

class NavMeshBuilder {
public:
    // Null, with the reason logged, when the source or settings are bad or a
    // tile cannot be built.
    static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
