/*
 * Gathers triangles and volumes from many callers into one vertex and index list, then checks the
 * whole before a build. The Add methods report nothing themselves: a bad index or area is stored
 * as a value that is sure to be out of range, and Validate later names it. Once areas is in use it
 * holds one entry per triangle, which the appending code keeps up. NavMeshBuilder relies on
 * Validate having passed, as it looks up vertices without checks of its own.
 */
#include "engine/nav/NavMeshSource.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Errors.h"

namespace engine {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Out-of-range ids are kept (saturated to a byte) so Validate names them.
uint8_t AreaByte(int area) { return static_cast<uint8_t>(area < 0 ? 255 : (area > 255 ? 255 : area)); }

// Adds one batch. Its indices count from 0 within the batch, so they are moved up by the vertices
// already present: after 4 vertices, 0, 1, 2 become 4, 5, 6.
template <class Index>
void Append(NavMeshSource& s, const std::vector<Vec3>& verts, const std::vector<Index>& tris, int area) {
    const size_t base = s.vertices.size();
    // Keep areas aligned with triangles once anyone has used a non-default area.
    if (s.areas.empty() && area != kNavAreaWalkable) s.areas.assign(s.indices.size() / 3, kNavAreaWalkable);
    s.vertices.insert(s.vertices.end(), verts.begin(), verts.end());
    // A trailing incomplete triangle is dropped, so 7 indices add 6. Otherwise the next batch's
    // triangles would start out of step.
    const size_t whole = tris.size() - tris.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        // A negative index stays out of range so Validate reports it.
        const auto v = tris[i];
        if constexpr (std::is_signed_v<Index>) {
            if (v < 0) {
                s.indices.push_back(UINT32_MAX);
                continue;
            }
        }
        // Added as size_t and then capped, since a wrapped sum could point at a valid but wrong
        // vertex.
        const size_t index = base + static_cast<size_t>(v);
        s.indices.push_back(index > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(index));
    }
    // Resizing fills just the new entries; earlier triangles keep their areas.
    if (!s.areas.empty()) s.areas.resize(s.indices.size() / 3, AreaByte(area));
}

}  // namespace

void NavMeshSource::AddTriangles(const std::vector<Vec3>& verts, const std::vector<uint32_t>& tris, int area) {
    Append(*this, verts, tris, area);
}

void NavMeshSource::AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris, int area) {
    Append(*this, verts, tris, area);
}

void NavMeshSource::AddGround(const Vec2& minXZ, const Vec2& maxXZ, float y, int area) {
    // Clockwise seen from above in our left-handed frame, so the normal is +Y.
    std::vector<Vec3> v = {{minXZ.x, y, minXZ.y}, {minXZ.x, y, maxXZ.y}, {maxXZ.x, y, maxXZ.y}, {maxXZ.x, y, minXZ.y}};
    AddTriangles(v, std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, area);
}

// Adds the box's twelve triangles and a volume that carves its inside, so no walkable island is
// left on the floor within. The turn is about the vertical axis alone, so top and bottom stay
// level and share one footprint.
void NavMeshSource::AddBox(const Vec3& center, const Vec3& size, float yawDegrees, bool walkableTop) {
    const Quat q = AngleAxis(yawDegrees, vec3::up);
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> v(8);
    // The bits of i choose the corner's side on x, y and z: 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 c((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v[i] = center + q * c;
    }
    // Outward faces, each wound so that Recast's normal points out.
    const std::vector<uint32_t> tris = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
    };
    AddTriangles(v, tris);
    NavMeshVolume vol;
    // Goes round the bottom face in order; 0, 1, 4, 5 would make an outline that crosses itself.
    for (int i : {0, 1, 5, 4}) vol.footprint.push_back({v[i].x, v[i].z});
    // For a box 3 m high standing at y = 0 the volume runs from -0.1 to 3.5, or to 2.5 with a
    // walkable top, below the roof at 3. The min keeps a low box's range from turning upside down,
    // which Validate would refuse.
    vol.minY = center.y - h.y - 0.1f;
    // A walkable roof keeps its top surface; otherwise the margin takes the roof whatever the cell height.
    vol.maxY = walkableTop ? center.y + h.y - std::min(0.5f, h.y) : center.y + h.y + 0.5f;
    vol.area = kNavAreaNotWalkable;
    volumes.push_back(std::move(vol));
}

// Stops at the first problem. The checks build on each other: the areas count is compared with
// indices.size() / 3 only after that size is known to be a multiple of 3.
bool NavMeshSource::Validate(std::string* error) const {
    if (indices.empty()) return Fail(error, "NavMeshSource.indices is empty: there is nothing to build from");
    if (indices.size() % 3 != 0)
        return Fail(error,
                    "NavMeshSource.indices has " + std::to_string(indices.size()) + " entries, not a multiple of 3");
    // Recast takes vertex numbers and counts as int.
    if (vertices.size() > static_cast<size_t>(INT32_MAX))
        return Fail(error, "NavMeshSource.vertices has more than 2^31 entries");
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!Finite(vertices[i]))
            return Fail(error, "NavMeshSource.vertices[" + std::to_string(i) + "] is not a finite point");
    // Also catches the UINT32_MAX stored for negative or oversized indices, as the vertex count
    // has just been held below it.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return Fail(error, "NavMeshSource.indices[" + std::to_string(i) + "] = " + std::to_string(indices[i]) +
                                   " is out of range (" + std::to_string(vertices.size()) + " vertices)");
    if (!areas.empty() && areas.size() != indices.size() / 3)
        return Fail(error, "NavMeshSource.areas has " + std::to_string(areas.size()) + " entries for " +
                               std::to_string(indices.size() / 3) + " triangles");
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i] >= kNavAreaCount)
            return Fail(error, "NavMeshSource.areas[" + std::to_string(i) + "] = " + std::to_string(areas[i]) +
                                   " is not an area id (0 to 15)");
    for (size_t i = 0; i < volumes.size(); ++i) {
        const NavMeshVolume& v = volumes[i];
        const std::string name = "NavMeshSource.volumes[" + std::to_string(i) + "]";
        if (v.footprint.size() < 3) return Fail(error, name + ".footprint has fewer than 3 points");
        for (const Vec2& p : v.footprint)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return Fail(error, name + ".footprint has a point that is not finite");
        if (!std::isfinite(v.minY) || !std::isfinite(v.maxY) || v.maxY < v.minY)
            return Fail(error, name + ".minY/maxY do not make a height range");
        if (v.area < 0 || v.area >= kNavAreaCount)
            return Fail(error, name + ".area = " + std::to_string(v.area) + " is not an area id (0 to 15)");
    }
    return true;
}

}  // namespace engine
