#pragma once
// World-space geometry a navigation mesh is built from: triangles (with an
// optional area per triangle) and volumes that re-tag what lies inside them.
// Physics hands its static colliders over as plain triangle arrays; the
// helpers here build test and benchmark scenes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshVolume.h"

namespace engine {

struct NavMeshSource {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<uint8_t> areas;     // empty, or one per triangle (0 to 15)
    std::vector<NavMeshVolume> volumes;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Appends triangles; every one gets the given area.
    void AddTriangles(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris,
                      int area = kNavAreaWalkable);
    void AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris,
                      int area = kNavAreaWalkable);
    // A flat rectangle at height y, facing up.
    void AddGround(const Vec2& minXZ, const Vec2& maxXZ, float y = 0.0f, int area = kNavAreaWalkable);
    // A closed box turned by yawDegrees about Y. Unless walkableTop, its whole
    // volume is carved out, roof included.
    void AddBox(const Vec3& center, const Vec3& size, float yawDegrees = 0.0f, bool walkableTop = false);

    // False, naming the bad field in *error, when the source cannot be built.
    bool Validate(std::string* error = nullptr) const;
};

}  // namespace engine
