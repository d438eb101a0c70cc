/*
 * Answers position, path and ray queries on a Detour mesh. Each query first snaps its start
 * through FindNearest, which rejects non-finite input, and then hands the polygon reference to
 * Detour with a filter built from the area mask and the stored costs. Results are reset before the
 * search, so a failed query leaves no data from an earlier one.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 2048;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Turns a polygon's area id into the bit form used by area masks: area 3 gives 8. A reference the
// mesh does not accept gives 0.
int AreaBit(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

}  // namespace

// The query refers to the mesh, so it is freed first; both calls accept null.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Ids outside 0 to 15 and non-finite costs are ignored and leave the old value; a cost of 0.25 is
// stored as 1.
void NavMesh::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= kNavAreaCount || !std::isfinite(cost)) return;
    areaCost_[area] = cost < 1.0f ? 1.0f : cost;  // A* stays admissible only with costs of at least 1
}

float NavMesh::GetAreaCost(int area) const { return area >= 0 && area < kNavAreaCount ? areaCost_[area] : 0.0f; }

// The mask serves as Detour's include flags, so a polygon passes when its flags share a bit with
// it. Only the low 16 bits count: kNavAllAreas (-1) becomes 0xffff.
void NavMesh::FillFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, areaCost_[a]);
}

uint32_t NavMesh::FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask, Vec3& nearest) const {
    if (!Finite(point) || !Finite(halfExtents)) return 0;
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // are tested.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, out)) || !ref) return 0;
    // Detour takes any polygon whose bounds reach into the box, and a large
    // one around a hole can give a point far outside it: that is no snap.
    constexpr float kTolerance = 1e-3f;
    // With a half extent of 4, a point at x = 10 accepts results up to about x = 14; 14.5 is
    // refused. On refusal nearest is left untouched.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(out[i] - (&point.x)[i]) > (&halfExtents.x)[i] + kTolerance) return 0;
    nearest = Vec3(out[0], out[1], out[2]);
    return ref;
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is refused too.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    Vec3 nearest;
    const dtPolyRef ref = FindNearest(source, Vec3(maxDistance), areaMask, nearest);
    if (!ref) return false;
    const float d = Distance(source, nearest);
    // The search box reaches farther at its corners than maxDistance: with 2, a point offset by
    // 1.5 in x and z lies in the box but 2.12 away.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.normal = vec3::up;
    hit.distance = d;
    hit.mask = AreaBit(*mesh_, ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path, int areaMask) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    Vec3 start, end;
    const dtPolyRef startRef = FindNearest(source, snapHalfExtents, areaMask, start);
    const dtPolyRef endRef = FindNearest(target, snapHalfExtents, areaMask, end);
    if (!startRef || !endRef) return false;
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &npolys,
                                        kMaxPathPolys)) ||
        npolys == 0)
        return false;
    // Detour still succeeds when the target cannot be reached and returns the way to the closest
    // polygon it found, so the last polygon tells a partial path from a complete one.
    const bool partial = polys[static_cast<size_t>(npolys - 1)] != endRef;
    if (partial) {
        // End as near the target as the last polygon reached allows.
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[static_cast<size_t>(npolys - 1)], &end.x, closest, nullptr)))
            return false;
        end = Vec3(closest[0], closest[1], closest[2]);
    }
    std::vector<float> corners(kMaxCorners * 3);
    int ncorners = 0;
    // Pulls the polygon corridor tight into corner points, three floats each, with start and end
    // included.
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(), npolys, corners.data(), nullptr,
                                                nullptr, &ncorners, kMaxCorners)) ||
        ncorners == 0)
        return false;
    path.corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// A ray that cannot be started or traced counts as blocked, so a caller never takes a failure for
// a clear line.
bool NavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    Vec3 start;
    const dtPolyRef startRef = FindNearest(source, snapHalfExtents, areaMask, start);
    if (!startRef || !Finite(target)) {
        // Off the mesh: blocked where it stands.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    std::vector<dtPolyRef> visited(kMaxPathPolys);
    int nvisited = 0;
    if (dtStatusFailed(query_->raycast(startRef, &start.x, &target.x, &filter, &t, normal, visited.data(), &nvisited,
                                       kMaxPathPolys))) {
        hit.position = start;
        hit.hit = true;
        return true;
    }
    // Detour sets t to FLT_MAX when the ray reaches the target, otherwise to the fraction
    // travelled: from x = 0 to x = 10, t = 0.3 ends at x = 3.
    const bool blocked = t <= 1.0f;
    Vec3 end = blocked ? start + (target - start) * t : target;
    const dtPolyRef last = nvisited > 0 ? visited[static_cast<size_t>(nvisited - 1)] : startRef;
    float h = end.y;
    // The ray is traced in the horizontal plane, so the height comes from the last polygon
    // visited; if that lookup fails, the interpolated height stays.
    if (dtStatusSucceed(query_->getPolyHeight(last, &end.x, &h))) end.y = h;
    hit.position = end;
    hit.normal = Vec3(normal[0], normal[1], normal[2]);
    // Horizontal length only, measured from the snapped start rather than from source.
    hit.distance = Length(Vec2(end.x - start.x, end.z - start.z));
    hit.mask = AreaBit(*mesh_, last);
    hit.hit = blocked;
    return blocked;
}

}  // namespace engine
