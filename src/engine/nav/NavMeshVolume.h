#pragma once
// A vertical prism that re-tags the walkable surface inside it: its footprint
// is a convex polygon in x/z, between minY and maxY. With kNavAreaNotWalkable
// it carves the surface out, which is how a closed box (a building) keeps the
// ground it stands on out of the mesh; Recast sees only surfaces, so without
// it the floor inside every building would become an unreachable island.

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"

namespace engine {

struct NavMeshVolume {
    std::vector<Vec2> footprint;  // (x, z), convex, three or more points
    float minY = 0.0f;
    float maxY = 0.0f;
    int area = kNavAreaNotWalkable;
};

}  // namespace engine
