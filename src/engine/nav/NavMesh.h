#pragma once
// A built navigation mesh (tiled Detour mesh) and the queries the game asks
// of it. Queries snap their points to the mesh with snapHalfExtents: a point
// may be that far off the surface (beside a wall, up in the air, in a carved
// building) and still be found.
//
// Not thread-safe: one query object serves every call, on the main thread.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    Vec3 snapHalfExtents{4.0f, 6.0f, 4.0f};

    // The nearest point of the mesh within maxDistance of source.
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask = kNavAllAreas) const;
    // Corners of the shortest path; true for a complete or a partial path (one
    // that ends as near the target as the mesh allows).
    bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path, int areaMask = kNavAllAreas) const;
    // Walks a straight line over the surface; true when an edge of the mesh
    // stops it before target, with the hit at that edge.
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask = kNavAllAreas) const;

    // Cost per metre of walking an area (1 by default); paths prefer cheap areas.
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    const NavMeshBuildSettings& settings() const { return settings_; }
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    int tileCount() const { return tileCount_; }        // tiles that hold polygons
    int polygonCount() const { return polygonCount_; }

    // For the crowd and for measuring against raw Detour.
    dtNavMesh* detourNavMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    void FillFilter(dtQueryFilter& filter, int areaMask) const;
    // The polygon nearest to point within halfExtents; 0 when there is none.
    uint32_t FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask, Vec3& nearest) const;

private:
    friend class NavMeshBuilder;
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    NavMeshBuildSettings settings_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    int tilesX_ = 0;
    int tilesZ_ = 0;
    int tileCount_ = 0;
    int polygonCount_ = 0;
    float areaCost_[kNavAreaCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace engine
