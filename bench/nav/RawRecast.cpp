/*
 * Builds a tiled Detour navigation mesh straight from triangles, and runs a Detour crowd whose
 * agents chase one moving goal. RawBuild cuts the source into a grid of tiles and takes each
 * through rasterising, filtering, regions, contours and polygons before adding it to the mesh.
 * RawChase works on an engine mesh instead: Step decides per agent whether to slide the end of its
 * path or ask for a new search, lets the crowd move, then copies out positions. SetHeld changes
 * what the next Step does, and the held flag, the remembered position and the crowd's parameters
 * must change together.
 */
#include "RawRecast.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace navbench {

using namespace engine;

// The caller owns the returned mesh and releases it with dtFreeNavMesh. Tiles without triangles or
// polygons are left out, so the grid may have gaps.
dtNavMesh* RawBuild(const NavMeshSource& src, const NavMeshBuildSettings& st) {
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (const Vec3& v : src.vertices) {
        rcVmin(bmin, &v.x);
        rcVmax(bmax, &v.x);
    }
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    // World sizes become whole cells, rounded so that the agent is not underestimated: height and
    // radius go up, climb goes down. With cells 0.2 high, a climb of 0.5 gives 2 cells, not 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(st.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = st.maxSimplificationError;
    // Areas are divided by the area of one cell: with 0.5 cells, an area of 2 becomes 8 cells.
    cfg.minRegionArea = static_cast<int>(st.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(st.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = st.tileSize;
    // Cells outside the tile proper, so that erosion and regions at its edge see the neighbours'
    // geometry. A radius of 2 cells gives a border of 5, and a 64-cell tile is then built on a 74
    // by 74 grid.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * st.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * st.detailSampleMaxError;
    // One cell of room above and below, as flat ground would otherwise give bounds of no height.
    bmin[1] -= cfg.ch;
    bmax[1] += cfg.ch;

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const int tw = static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld));
    const int th = static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld));
    // The fewest bits that can number each tile. Tile and polygon share 22 bits of a 32-bit
    // reference, leaving 10 for the salt Detour uses to spot stale references. A 6 by 6 grid needs
    // 6 bits for 36 tiles, so a tile may have 1 << 16 polygons.
    int tileBits = 0;
    while ((1 << tileBits) < tw * th) ++tileBits;
    dtNavMeshParams np;
    std::memset(&np, 0, sizeof(np));
    rcVcopy(np.orig, bmin);
    np.tileWidth = np.tileHeight = tileWorld;
    np.maxTiles = tw * th;
    np.maxPolys = 1 << std::min(22 - tileBits, 20);
    dtNavMesh* nav = dtAllocNavMesh();
    nav->init(&np);

    rcContext ctx(false);
    const int ntris = src.triangleCount();
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            rcConfig tc = cfg;
            const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
            // Grown by the border on x and z, so neighbouring tiles overlap here; the vertical
            // range is shared by the whole grid.
            tc.bmin[0] = bmin[0] + tx * tileWorld - border;
            tc.bmin[1] = bmin[1];
            tc.bmin[2] = bmin[2] + ty * tileWorld - border;
            tc.bmax[0] = bmin[0] + (tx + 1) * tileWorld + border;
            tc.bmax[1] = bmax[1];
            tc.bmax[2] = bmin[2] + (ty + 1) * tileWorld + border;
            tris.clear();
            for (int t = 0; t < ntris; ++t) {
                float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
                for (int c = 0; c < 3; ++c) {
                    const Vec3& v = src.vertices[src.indices[t * 3 + c]];
                    lo[0] = std::min(lo[0], v.x);
                    lo[1] = std::min(lo[1], v.z);
                    hi[0] = std::max(hi[0], v.x);
                    hi[1] = std::max(hi[1], v.z);
                }
                // Compares bounding boxes in plan, so a triangle may be kept though it misses the
                // tile; rasterising clips it. One that only touches the edge is kept too.
                if (hi[0] < tc.bmin[0] || lo[0] > tc.bmax[0] || hi[1] < tc.bmin[2] || lo[1] > tc.bmax[2]) continue;
                for (int c = 0; c < 3; ++c) tris.push_back(static_cast<int>(src.indices[t * 3 + c]));
            }
            if (tris.empty()) continue;
            const int nt = static_cast<int>(tris.size() / 3);
            rcHeightfield* solid = rcAllocHeightfield();
            rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch);
            // Starts as unwalkable, because the marking below sets only triangles within the slope
            // limit and leaves the others as they are.
            areas.assign(static_cast<size_t>(nt), 0);
            // Reads the vertex array as plain floats, which needs Vec3 to be three packed floats.
            // There is at least one vertex here, since tiles without triangles were skipped.
            rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, &src.vertices[0].x, static_cast<int>(src.vertices.size()),
                                    tris.data(), nt, areas.data());
            rcRasterizeTriangles(&ctx, &src.vertices[0].x, static_cast<int>(src.vertices.size()), tris.data(),
                                 areas.data(), nt, *solid, tc.walkableClimb);
            // Must run before the ledge filter: it makes low obstacles walkable again and would
            // undo what that filter cleared.
            rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
            if (st.filterLedges) rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf);
            rcFreeHeightField(solid);
            for (const NavMeshVolume& vol : src.volumes) {
                std::vector<float> pv;
                float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
                for (const Vec2& p : vol.footprint) {
                    // The footprint's y is the world's z. The height stored here does not matter,
                    // as the marking takes its vertical range from minY and maxY.
                    pv.insert(pv.end(), {p.x, vol.minY, p.y});
                    lo[0] = std::min(lo[0], p.x);
                    lo[1] = std::min(lo[1], p.y);
                    hi[0] = std::max(hi[0], p.x);
                    hi[1] = std::max(hi[1], p.y);
                }
                // An empty footprint leaves hi at -1e30 and is skipped here as well.
                if (hi[0] < tc.bmin[0] || lo[0] > tc.bmax[0] || hi[1] < tc.bmin[2] || lo[1] > tc.bmax[2]) continue;
                rcMarkConvexPolyArea(&ctx, pv.data(), static_cast<int>(vol.footprint.size()), vol.minY, vol.maxY,
                                     static_cast<unsigned char>(vol.area), *chf);
            }
            // Comes after the volumes, so that where a volume has set area 0 the agent's radius is
            // kept clear of that hole too.
            rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf);
            if (st.partition == NavMeshPartition::Watershed) {
                // The watershed grows its regions from this distance field; the other two
                // partitions do without it.
                rcBuildDistanceField(&ctx, *chf);
                rcBuildRegions(&ctx, *chf, tc.borderSize, tc.minRegionArea, tc.mergeRegionArea);
            } else if (st.partition == NavMeshPartition::Monotone) {
                rcBuildRegionsMonotone(&ctx, *chf, tc.borderSize, tc.minRegionArea, tc.mergeRegionArea);
            } else {
                rcBuildLayerRegions(&ctx, *chf, tc.borderSize, tc.minRegionArea);
            }
            rcContourSet* cset = rcAllocContourSet();
            rcBuildContours(&ctx, *chf, tc.maxSimplificationError, tc.maxEdgeLen, *cset);
            rcPolyMesh* pmesh = rcAllocPolyMesh();
            rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
            // Each stage runs only if the one before succeeded. On failure the tile is left out
            // and control still reaches the frees below.
            if (cset->nconts > 0 && rcBuildPolyMesh(&ctx, *cset, tc.maxVertsPerPoly, *pmesh) && pmesh->npolys > 0 &&
                rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, tc.detailSampleDist, tc.detailSampleMaxError, *dmesh)) {
                // Each polygon gets the flag bit of its area, with Recast's default walkable area
                // (63) counted as area 1: 63 gives flag 2, area 3 gives flag 8, area 0 gives no
                // flag, which no include mask matches. Areas must stay below 16 to fit the 16-bit
                // flags.
                for (int i = 0; i < pmesh->npolys; ++i)
                    pmesh->flags[i] = pmesh->areas[i] ? static_cast<unsigned short>(1u << (pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : pmesh->areas[i])) : 0;
                for (int i = 0; i < pmesh->npolys; ++i)
                    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 1;
                dtNavMeshCreateParams p;
                std::memset(&p, 0, sizeof(p));
                p.verts = pmesh->verts;
                p.vertCount = pmesh->nverts;
                p.polys = pmesh->polys;
                p.polyAreas = pmesh->areas;
                p.polyFlags = pmesh->flags;
                p.polyCount = pmesh->npolys;
                p.nvp = pmesh->nvp;
                p.detailMeshes = dmesh->meshes;
                p.detailVerts = dmesh->verts;
                p.detailVertsCount = dmesh->nverts;
                p.detailTris = dmesh->tris;
                p.detailTriCount = dmesh->ntris;
                // World units here, not the cell counts in tc.
                p.walkableHeight = st.agentHeight;
                p.walkableRadius = st.agentRadius;
                p.walkableClimb = st.agentMaxClimb;
                p.tileX = tx;
                p.tileY = ty;
                // The contour stage has already taken the border off these bounds, so they are the
                // tile's own.
                rcVcopy(p.bmin, pmesh->bmin);
                rcVcopy(p.bmax, pmesh->bmax);
                p.cs = tc.cs;
                p.ch = tc.ch;
                p.buildBvTree = true;
                unsigned char* data = nullptr;
                int size = 0;
                // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it along with the
                // tile.
                if (dtCreateNavMeshData(&p, &data, &size)) nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
            }
            rcFreePolyMeshDetail(dmesh);
            rcFreePolyMesh(pmesh);
            rcFreeContourSet(cset);
            rcFreeCompactHeightfield(chf);
        }
    return nav;
}

// Keeps a reference to the mesh, which must outlive this object. The crowd has room for 256
// agents, so starts must not exceed that.
RawChase::RawChase(const NavMesh& mesh, const std::vector<Vec3>& starts, float radius) : mesh_(mesh) {
    crowd_ = dtAllocCrowd();
    crowd_->init(256, kMaxAgentRadius, mesh.detourNavMesh());
    // One column per avoidance quality level. The agents below use level 2: 7 directions, 2 rings,
    // 3 refinement passes.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    // Slot 0 is the filter the agents use, since their query filter type is zeroed below; Step
    // passes the same slot when it slides a path.
    mesh.FillFilter(*crowd_->getEditableFilter(0), kNavAllAreas);
    dtCrowdAgentParams ap;
    std::memset(&ap, 0, sizeof(ap));
    ap.radius = radius;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = ap.radius * 8.0f;
    ap.pathOptimizationRange = ap.radius * 30.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    ap.obstacleAvoidanceType = 2;
    for (const Vec3& s : starts) {
        Vec3 snapped;
        mesh.FindNearest(s, mesh.snapHalfExtents, kNavAllAreas, snapped);
        Agent a;
        a.index = crowd_->addAgent(&snapped.x, &ap);
        agents_.push_back(a);
    }
    // Three floats per agent in the order of starts, zero until the first Step.
    positions_.resize(agents_.size() * 3);
    heldAt_.resize(agents_.size());
}

RawChase::~RawChase() { dtFreeCrowd(crowd_); }

// Starts from the agent's current parameters, because the update replaces the whole set. A held
// agent gets speed 0 and no avoidance, but its path stays.
void RawChase::Params(const Agent& a) {
    dtCrowdAgentParams ap = crowd_->getAgent(a.index)->params;
    ap.maxSpeed = a.held ? 0.0f : 3.5f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     (a.held ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd_->updateAgentParameters(a.index, &ap);
}

void RawChase::SetHeld(size_t i, bool held) {
    Agent& a = agents_[i];
    // Without this, holding an agent twice would overwrite the remembered position.
    if (a.held == held) return;
    a.held = held;
    if (held) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVcopy(heldAt_[i].data(), ag->npos);
    }
    Params(a);
}

// Each call counts as one search and restarts the agent's 0.25 s wait.
void RawChase::Request(Agent& a, unsigned ref, const float* pos) {
    crowd_->requestMoveTarget(a.index, ref, pos);
    dtVcopy(a.planned, pos);
    a.lastPlan = time_;
    a.pending = false;
    searches_++;
}

// Goals are settled before the crowd update, and held agents are put back after it, so positions_
// shows the corrected places.
void RawChase::Step(const Vec3& target, float dt) {
    time_ += dt;
    Vec3 goal;
    const unsigned ref = mesh_.FindNearest(target, mesh_.snapHalfExtents, kNavAllAreas, goal);
    for (Agent& a : agents_) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
        if (a.held) continue;
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
            Request(a, ref, &goal.x);
            continue;
        }
        if (a.pending) {
            // A request put off earlier goes out with the newest goal: planned at 1.00 s and put
            // off at 1.10 s, it is sent at the first step from 1.25 s on.
            if (time_ - a.lastPlan >= 0.25) Request(a, ref, &goal.x);
            continue;
        }
        // A search is still under way; a new request now would start it over.
        if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            continue;
        if (dtVdist(ag->targetPos, &goal.x) <= 0.01f) continue;
        // Drift is measured from the point last searched for, so small slides add up. An agent 20
        // m from the goal tolerates 5 m of drift, one 2 m away tolerates 1 m.
        const bool far = dtVdist(&goal.x, a.planned) > std::max(1.0f, 0.25f * dtVdist(ag->npos, &goal.x));
        // Sliding needs a path that reaches its target polygon, and the moved end must come within
        // 0.1 of the goal in plan. If a wall stops it short, a search follows.
        if (!far && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef &&
            ag->corridor.moveTargetPosition(&goal.x, mesh_.detourQuery(), crowd_->getFilter(0)) &&
            dtVdist2D(ag->corridor.getTarget(), &goal.x) <= 0.1f) {
            // Keeps the crowd's target in step with the slid corridor; the checks above compare
            // both fields on the next Step.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            continue;
        }
        if (time_ - a.lastPlan >= 0.25)
            Request(a, ref, &goal.x);
        else
            a.pending = true;
    }
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i].held) {  // pushed by no one
            dtCrowdAgent* ag = crowd_->getEditableAgent(agents_[i].index);
            // The crowd separates overlapping agents even at zero speed, so the held position is
            // restored after each update.
            dtVcopy(ag->npos, heldAt_[i].data());
            dtVset(ag->vel, 0, 0, 0);
        }
        dtVcopy(&positions_[i * 3], crowd_->getAgent(agents_[i].index)->npos);
    }
}

}  // namespace navbench
