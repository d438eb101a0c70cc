/*
 * Turns a triangle soup with optional area volumes into a tiled Detour mesh. Build derives one
 * shared Job from the settings, sorts volumes and then triangles into tiles, and lets worker
 * threads run BuildTile, which takes a tile through Recast's stages to a packed block of Detour
 * data. After the threads have joined, Build alone looks at the errors and adds the blocks to the
 * mesh in grid order. Until a block is added its Tile owns it, so an early return has to free what
 * is left.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Size of the node pool given to the Detour query; a single path search cannot visit more nodes
// than this.
constexpr int kQueryNodes = 8192;
// Detour's own limit for a polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxTileBits = 14;  // Detour's 32-bit references: tile + polygon bits <= 22

// Keeps Recast's error lines so a failed tile can say why.
class TileContext final : public rcContext {
public:
    // The base class passes messages to doLog only while logging is on, hence the true; timing is
    // not wanted and is switched off again.
    TileContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // A later error replaces an earlier one, so the text left is that of the last thing to go
    // wrong. Build clears it between tiles, or a failure could quote another tile's message.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// One grid square: its input lists, filled by Build before any thread starts, and the results
// BuildTile leaves. Null data with an empty error means the tile has no walkable surface, which is
// not a failure.
struct Tile {
    int x = 0;
    int z = 0;
    std::vector<int> triangles;  // source triangle numbers touching the tile and its border
    std::vector<int> volumes;
    // Allocated by Detour and owned here until addTile accepts it; it must be released with
    // dtFree, not delete.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// What all tiles share. The workers only read it, so it needs no lock, and it holds references, so
// source and settings must outlive the threads.
struct Job {
    const NavMeshSource& source;
    const NavMeshBuildSettings& settings;
    rcConfig config{};  // bounds filled per tile
    // Corner of tile (0, 0) without its border; its y lies a little below the lowest surface.
    float origin[3] = {0, 0, 0};
    float top = 0.0f;
    float tileWorld = 0.0f;
    int maxPolysPerTile = 0;
    NavMeshPartition partition = NavMeshPartition::Watershed;
};

// Even-odd test: counts the edges crossed by a ray from the point towards +x. For a square from 0
// to 4 and the point (1, 1), only the edge at x = 4 is crossed, so the point is inside. The two >
// comparisons skip level edges, which would divide by zero, and count a shared corner once.
// Concave outlines work too.
bool Inside(const std::vector<Vec2>& poly, float x, float z) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        if ((a.y > z) != (b.y > z) && x < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Re-tags the spans whose top lies in the volume's height range, in the
// columns whose centres lie inside its footprint.
void MarkVolume(rcHeightfield& hf, const NavMeshVolume& vol) {
    // The footprint's bounding box limits the columns to test.
    float x0 = std::numeric_limits<float>::max(), x1 = std::numeric_limits<float>::lowest();
    float z0 = x0, z1 = x1;
    for (const Vec2& p : vol.footprint) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.y);
        z1 = std::max(z1, p.y);
    }
    // A volume may reach past this tile, so the column range is clamped to the grid. If it misses
    // the grid the range comes out empty and the loops do nothing.
    const int cx0 = std::max(0, static_cast<int>(std::floor((x0 - hf.bmin[0]) / hf.cs)));
    const int cx1 = std::min(hf.width - 1, static_cast<int>(std::floor((x1 - hf.bmin[0]) / hf.cs)));
    const int cz0 = std::max(0, static_cast<int>(std::floor((z0 - hf.bmin[2]) / hf.cs)));
    const int cz1 = std::min(hf.height - 1, static_cast<int>(std::floor((z1 - hf.bmin[2]) / hf.cs)));
    // Rounded outwards to whole cells: with ch = 0.2 and heights 1.1 to 3.1 above the floor, 5.5
    // and 15.5 become 5 and 16.
    const float lo = std::floor((vol.minY - hf.bmin[1]) / hf.ch);
    const float hi = std::ceil((vol.maxY - hf.bmin[1]) / hf.ch);
    if (hi < 0.0f || lo > static_cast<float>(RC_SPAN_MAX_HEIGHT)) return;
    // Clamped while still float, because converting a negative float to unsigned is undefined.
    const unsigned ylo = static_cast<unsigned>(std::max(lo, 0.0f));
    const unsigned yhi = static_cast<unsigned>(std::min(hi, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    for (int z = cz0; z <= cz1; ++z)
        for (int x = cx0; x <= cx1; ++x) {
            const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            if (!Inside(vol.footprint, px, pz)) continue;
            // Only the area changes; the span stays in its column and still limits the headroom of
            // whatever is below it. A span whose top rises above the range keeps its area.
            for (rcSpan* s = hf.spans[x + z * hf.width]; s; s = s->next)
                if (s->smax >= ylo && s->smax <= yhi) s->area = static_cast<unsigned>(vol.area);
        }
}

// p lies in the convex polygon or on its edge (either winding).
bool InsideConvex(const std::vector<Vec2>& poly, const Vec3& p) {
    // In metres: a point this far outside an edge still counts as on it, so roofs that share the
    // footprint's corners are not lost to rounding.
    constexpr float kOnEdge = 1e-3f;
    float area = 0.0f;
    // Twice the signed area; only its sign is used, to make the edge test below independent of
    // winding.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) area += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    const float sign = area < 0.0f ? -1.0f : 1.0f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 e = poly[i] - poly[j];
        // The cross product is the distance from the edge times the edge's length, so the
        // tolerance is scaled by that length too. For an edge 20 m long the limit is -0.02, still
        // one millimetre.
        const float cross = e.x * (p.z - poly[j].y) - e.y * (p.x - poly[j].x);
        if (cross * sign < -kOnEdge * Length(e)) return false;
    }
    return true;
}

// A face lying wholly inside a carving volume adds only spans the volume
// removes again, so it need not be rasterised: the roofs and floors of carved
// buildings are most of a city's triangle area. Walls (no area seen from
// above) stay, so the carved edge keeps its exact place.
bool Carved(const NavMeshSource& src, const std::vector<int>& volumes, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Twice the triangle's area seen from above; near zero for a wall.
    const float flat = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    if (std::fabs(flat) < 1e-4f) return false;
    const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
    for (int v : volumes) {
        const NavMeshVolume& vol = src.volumes[static_cast<size_t>(v)];
        // The whole height of the triangle must fit within the volume, and the volume must be one
        // that carves.
        if (vol.area != kNavAreaNotWalkable || lo < vol.minY || hi > vol.maxY) continue;
        // Points on the inner side of every edge form a convex set, so three corners inside mean
        // the whole triangle is. The three must lie in the same volume: a face spread over two
        // adjoining ones is kept.
        if (InsideConvex(vol.footprint, a) && InsideConvex(vol.footprint, b) && InsideConvex(vol.footprint, c)) return true;
    }
    return false;
}

std::string TileName(const Tile& t) { return "tile (" + std::to_string(t.x) + ", " + std::to_string(t.z) + ")"; }

// Runs one tile through voxels, regions, contours and polygons to packed Detour data. A failed
// step sets tile.error and returns; a tile that merely turns out empty returns with neither error
// nor data. It writes to no shared state, so threads can run it at once on different tiles.
void BuildTile(const Job& job, Tile& tile, TileContext& ctx) {
    // Volumes only re-tag spans, so without triangles they have nothing to act on.
    if (tile.triangles.empty()) return;
    const NavMeshSource& src = job.source;
    // A copy, because the bounds differ per tile while other threads read the shared one.
    rcConfig cfg = job.config;
    cfg.bmin[0] = job.origin[0] + static_cast<float>(tile.x) * job.tileWorld;
    cfg.bmin[1] = job.origin[1];
    cfg.bmin[2] = job.origin[2] + static_cast<float>(tile.z) * job.tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + job.tileWorld;
    cfg.bmax[1] = job.top;
    cfg.bmax[2] = cfg.bmin[2] + job.tileWorld;
    // The border lets a tile see its neighbours' geometry, so erosion and regions near a seam take
    // account of what lies beyond it. With the default settings a tile is 32 m wide and the border
    // 4 cells, or 2 m: tile 1 covers 30 to 66 m from the origin, the 72 cells of cfg.width.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    auto fail = [&](const char* step) {
        tile.error = TileName(tile) + ": " + step + " failed" + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
    };

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");

    // Gathers this tile's indices into a compact list. They still number vertices of the whole
    // source, so the full vertex array is passed along.
    const int nt = static_cast<int>(tile.triangles.size());
    std::vector<int> tris(static_cast<size_t>(nt) * 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    for (int k = 0; k < nt; ++k) {
        const size_t t = static_cast<size_t>(tile.triangles[k]);
        for (int c = 0; c < 3; ++c) tris[k * 3 + c] = static_cast<int>(src.indices[t * 3 + c]);
    }
    // Recast reads the vertices as a flat float array, so Vec3 must stay three floats without
    // padding. Validate has made sure there is at least one vertex and that the count fits an int.
    const float* verts = &src.vertices[0].x;
    const int nv = static_cast<int>(src.vertices.size());
    // Marks triangles whose upward normal is within the slope limit and leaves the rest at
    // RC_NULL_AREA. Steep ones are rasterised all the same, because they still block the way.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    // Recast's generic walkable mark gives way to the source's own area id; an empty areas list
    // means the default area throughout.
    for (int k = 0; k < nt; ++k)
        if (areas[k] != RC_NULL_AREA)
            areas[k] = src.areas.empty() ? static_cast<unsigned char>(kNavAreaWalkable)
                                         : src.areas[static_cast<size_t>(tile.triangles[k])];
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("rasterisation");

    // Volumes go on the solid heightfield: carved spans never reach the compact
    // heightfield, which saves the work on them, and walls round them erode
    // like any other.
    for (int v : tile.volumes) MarkVolume(*solid, src.volumes[static_cast<size_t>(v)]);

    // This filter must come first. It makes a blocked span walkable when a walkable one lies
    // within the climb below it, and run later it could bring back spans the other filters had
    // removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    if (job.settings.filterLedges) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    // Drops spans with too little headroom for the agent.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // Each worker holds its own grids, so they are released as soon as the next stage no longer
    // reads them.
    solid.reset();

    // Pulls the walkable area back from walls by the agent's radius in whole cells; a radius of 0
    // needs no pass.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");

    switch (job.partition) {
        case NavMeshPartition::Watershed:
            // The watershed grows regions along the distance field, so the field has to be built
            // first; the other two methods do without it.
            if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
            if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                return fail("regions");
            break;
        case NavMeshPartition::Monotone:
            if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                return fail("regions");
            break;
        case NavMeshPartition::Layers:
            // Layer regions take no merge size, so mergeRegionArea has no effect here.
            if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return fail("regions");
            break;
    }

    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    // Nothing walkable survived, for instance in a tile filled by one building; that is an
    // ordinary empty tile.
    if (cset->nconts == 0) return;

    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    if (pmesh->npolys == 0) return;
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    // Samples heights from the compact heightfield, which therefore has to live until this call is
    // over.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    chf.reset();
    cset.reset();

    // Detour's vertex numbers are 16 bits wide and 0xffff is reserved. Checking here gives a
    // message the user can act on instead of a bare packing failure.
    if (pmesh->nverts >= 0xffff) {
        tile.error = TileName(tile) + " has " + std::to_string(pmesh->nverts) +
                     " vertices, more than a tile can hold; lower NavMeshBuildSettings.tileSize";
        return;
    }
    // A polygon's number must fit the bits Build left for it in Detour's references.
    if (pmesh->npolys > job.maxPolysPerTile) {
        tile.error = TileName(tile) + " has " + std::to_string(pmesh->npolys) + " polygons, more than " +
                     std::to_string(job.maxPolysPerTile) + "; lower NavMeshBuildSettings.tileSize";
        return;
    }
    // One flag bit per area id, so that a query can filter by area mask: area 3 gets flag 8. Flags
    // are 16 bits wide, enough for ids up to 15.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << pmesh->areas[i]);

    dtNavMeshCreateParams params;
    // Fields not set below, such as those for off-mesh links, must read as zero.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.agentMaxClimb;
    params.tileX = tile.x;
    // Detour's second tile axis is our z.
    params.tileY = tile.z;
    params.tileLayer = 0;
    // The polygon mesh's bounds no longer include the border, since rcBuildContours takes it off;
    // cfg.bmin still does and would shift the tile.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        tile.error = TileName(tile) + ": packing the tile failed";
        return;
    }
    tile.polygons = pmesh->npolys;
}

// Tells whether the triangles and volumes name more than one walkable area id. The first id found
// is remembered and a different one ends the search: 5, 5, 7 gives true at the 7. Ids that are not
// walkable do not count.
bool SeveralWalkableAreas(const NavMeshSource& s) {
    int seen = -1;
    auto differs = [&](int area) {
        if (area == kNavAreaNotWalkable) return false;
        if (seen < 0) seen = area;
        return area != seen;
    };
    // Without an areas list every triangle has the default area, so a volume with another walkable
    // id already makes two.
    if (s.areas.empty()) seen = kNavAreaWalkable;
    for (uint8_t a : s.areas)
        if (differs(a)) return true;
    for (const NavMeshVolume& v : s.volumes)
        if (differs(v.area)) return true;
    return false;
}

// Bits needed to number v things: 1 gives 0, 5 gives 3 and 16384 gives 14. The shift would
// overflow for v above 2^31; the caller stops at 16384.
int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

}  // namespace

// Checks the input, lays out the grid, bins the geometry, builds the tiles in parallel and joins
// them into one mesh. The order matters: volumes are binned before triangles, and threads are
// joined before any result is read.
std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    if (std::string e; !settings.Validate(&e) || !source.Validate(&e)) {
        Log::Error("NavMeshBuilder: " + e);
        return nullptr;
    }

    // Bounds of the triangles actually used.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Vertices that no triangle uses must not widen the grid. Validate has checked the indices, so
    // the lookups stay in range.
    for (uint32_t i : source.indices) {
        lo = glm::min(lo, source.vertices[i]);
        hi = glm::max(hi, source.vertices[i]);
    }

    Job job{source, settings};
    job.partition = settings.partition;
    if (job.partition == NavMeshPartition::Layers && SeveralWalkableAreas(source)) job.partition = NavMeshPartition::Watershed;
    rcConfig& cfg = job.config;
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounded against the agent: height and radius up, climb down, so the mesh does not promise
    // more room than there is. The defaults give 10, 2 and 1 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    // Square metres become cell counts: at half-metre cells 6 m² is 24 cells and 36 m² is 144.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = settings.tileSize;
    // Erosion eats walkableRadius cells in from the grid's outer edge; three more keep that
    // disturbance clear of the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Recast wants these two in world units: the defaults come to 3 m and 0.2 m.
    cfg.detailSampleDist = cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

    // Recast puts a surface on the next cell boundary above it; starting the
    // cells just under one below the lowest surface (the ground, as a rule)
    // leaves the ground's mesh a centimetre up rather than a whole cell.
    job.origin[0] = lo.x;
    // With ground at y = 0 and ch = 0.2 the cells start at -0.19, and the first boundary above the
    // ground is at 0.01.
    job.origin[1] = lo.y - cfg.ch * 0.95f;
    job.origin[2] = lo.z;
    job.top = hi.y + cfg.ch;
    // Span heights are stored in a few bits, so taller geometry would be cut off at the top. At
    // 0.2 m cells the limit is about 1638 m.
    if ((job.top - job.origin[1]) / cfg.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        Log::Error("NavMeshBuilder: the geometry spans " + std::to_string(hi.y - lo.y) +
                   " m of height, too much for NavMeshBuildSettings.cellHeight = " + std::to_string(cfg.ch));
        return nullptr;
    }
    job.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // At least one cell, or geometry without width along an axis would give a grid of no tiles.
    const int cellsX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cfg.cs)));
    const int cellsZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / cfg.cs)));
    // Rounds up: 130 cells in tiles of 64 make (130 + 63) / 64 = 3 tiles.
    const int tilesX = (cellsX + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (cellsZ + cfg.tileSize - 1) / cfg.tileSize;
    // Multiplied as long long, since the product of two large counts could overflow an int before
    // the check.
    const long long tileTotal = static_cast<long long>(tilesX) * tilesZ;
    if (tileTotal > (1ll << kMaxTileBits)) {
        Log::Error("NavMeshBuilder: the geometry needs " + std::to_string(tileTotal) +
                   " tiles, more than 16384; raise NavMeshBuildSettings.tileSize or cellSize");
        return nullptr;
    }
    // Tiles and polygons share 22 bits of a reference, so more tiles leave fewer polygons for
    // each: 100 tiles take 7 bits and leave 15, or 32768 polygons. A single tile is capped at 20
    // bits.
    const int tileBits = CeilLog2(static_cast<unsigned>(tileTotal));
    const int polyBits = std::min(22 - tileBits, 20);
    job.maxPolysPerTile = 1 << polyBits;

    // Bin triangles and volumes into every tile whose bordered bounds they touch.
    std::vector<Tile> tiles(static_cast<size_t>(tileTotal));
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            tiles[static_cast<size_t>(z * tilesX + x)].x = x;
            tiles[static_cast<size_t>(z * tilesX + x)].z = z;
        }
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Tiles along one axis whose bordered span meets a0 to a1. With 32 m tiles and a 2 m border,
    // 33 to 40 m gives floor(31 / 32) = 0 and floor(42 / 32) = 1, so tile 0 also gets it. The
    // clamp is needed because the border reaches past the grid's edge.
    auto tileRange = [&](float a0, float a1, float origin, int count, int& t0, int& t1) {
        t0 = std::clamp(static_cast<int>(std::floor((a0 - border - origin) / job.tileWorld)), 0, count - 1);
        t1 = std::clamp(static_cast<int>(std::floor((a1 + border - origin) / job.tileWorld)), 0, count - 1);
    };
    auto bin = [&](float x0, float x1, float z0, float z1, auto&& add) {
        int tx0, tx1, tz0, tz1;
        tileRange(x0, x1, job.origin[0], tilesX, tx0, tx1);
        tileRange(z0, z1, job.origin[2], tilesZ, tz0, tz1);
        for (int z = tz0; z <= tz1; ++z)
            for (int x = tx0; x <= tx1; ++x) add(tiles[static_cast<size_t>(z * tilesX + x)]);
    };
    // Has to come before the triangles, because Carved reads the volume lists filled here.
    for (size_t v = 0; v < source.volumes.size(); ++v) {
        float x0 = std::numeric_limits<float>::max(), x1 = std::numeric_limits<float>::lowest();
        float z0 = x0, z1 = x1;
        for (const Vec2& p : source.volumes[v].footprint) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.y);
            z1 = std::max(z1, p.y);
        }
        bin(x0, x1, z0, z1, [&](Tile& tile) { tile.volumes.push_back(static_cast<int>(v)); });
    }
    const int triangleCount = source.triangleCount();
    for (int t = 0; t < triangleCount; ++t) {
        const Vec3& a = source.vertices[source.indices[t * 3]];
        const Vec3& b = source.vertices[source.indices[t * 3 + 1]];
        const Vec3& c = source.vertices[source.indices[t * 3 + 2]];
        const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const float z0 = std::min({a.z, b.z, c.z}), z1 = std::max({a.z, b.z, c.z});
        // Any volume holding the triangle is binned where the triangle's middle is.
        const int tx = std::clamp(static_cast<int>(std::floor(((x0 + x1) * 0.5f - job.origin[0]) / job.tileWorld)), 0, tilesX - 1);
        const int tz = std::clamp(static_cast<int>(std::floor(((z0 + z1) * 0.5f - job.origin[2]) / job.tileWorld)), 0, tilesZ - 1);
        // A carved triangle is left out of every tile, not just the one whose volumes were tested.
        if (Carved(source, tiles[static_cast<size_t>(tz * tilesX + tx)].volumes, a, b, c)) continue;
        bin(x0, x1, z0, z1, [&](Tile& tile) { tile.triangles.push_back(t); });
    }

    // Tiles on worker threads; each writes only its own slot.
    int threads = settings.threads;
    // hardware_concurrency may return 0 when it cannot tell, which the clamp turns into one
    // thread.
    if (threads == 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    threads = std::clamp(threads, 1, static_cast<int>(tiles.size()));
    // Busiest tiles first, so no thread is left with a big one at the end.
    std::vector<size_t> order(tiles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Triangle and volume counts stand in for the work a tile takes. The order decides only when a
    // tile is built, not where its result goes.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return tiles[a].triangles.size() + tiles[a].volumes.size() > tiles[b].triangles.size() + tiles[b].volumes.size();
    });
    // Hands out positions in order; the atomic increment gives each one to a single thread, so no
    // two build the same tile.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // One context per thread, as lastError is written without a lock.
        TileContext ctx;
        for (size_t i = next++; i < order.size(); i = next++) {
            ctx.lastError.clear();
            BuildTile(job, tiles[order[i]], ctx);
        }
    };
    if (threads == 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<size_t>(threads - 1));
        // Starts one thread fewer than asked for, since the calling thread works too.
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }

    // Releases the blocks still owned by tiles. Those already added to the mesh have a null
    // pointer here, which dtFree ignores, so nothing is freed twice.
    auto freeTiles = [&] {
        for (Tile& t : tiles) {
            dtFree(t.data);
            t.data = nullptr;
        }
    };
    // Searched in grid order, so with several failed tiles the same one is reported whichever
    // thread finished first.
    for (const Tile& t : tiles)
        if (!t.error.empty()) {
            Log::Error("NavMeshBuilder: " + t.error);
            freeTiles();
            return nullptr;
        }

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = settings;
    mesh->boundsMin_ = lo;
    mesh->boundsMax_ = hi;
    mesh->tilesX_ = tilesX;
    mesh->tilesZ_ = tilesZ;
    mesh->mesh_ = dtAllocNavMesh();
    mesh->query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // Must be the origin the tiles were cut from, or Detour would look for positions in the wrong
    // tile.
    rcVcopy(params.orig, job.origin);
    params.tileWidth = job.tileWorld;
    params.tileHeight = job.tileWorld;
    params.maxTiles = static_cast<int>(tileTotal);
    params.maxPolys = job.maxPolysPerTile;
    if (!mesh->mesh_ || !mesh->query_ || dtStatusFailed(mesh->mesh_->init(&params))) {
        Log::Error("NavMeshBuilder: could not set up the Detour mesh");
        freeTiles();
        return nullptr;
    }
    // In tile order, so the polygon references are the same in every run.
    for (Tile& t : tiles) {
        // Tiles without a surface leave a gap in the grid.
        if (!t.data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the block later. If the call fails the block is
        // still ours, so freeTiles releases it together with those not yet added.
        if (dtStatusFailed(mesh->mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            Log::Error("NavMeshBuilder: Detour refused " + TileName(t));
            freeTiles();
            return nullptr;
        }
        t.data = nullptr;  // owned by the mesh now
        mesh->tileCount_++;
        mesh->polygonCount_ += t.polygons;
    }
    // No freeTiles on this failure: by now every block belongs to the mesh.
    if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) {
        Log::Error("NavMeshBuilder: could not set up the mesh query");
        return nullptr;
    }
    // An empty mesh is still returned; only the log tells the caller.
    if (mesh->polygonCount_ == 0) Log::Warning("NavMeshBuilder: the geometry has no walkable surface");
    return mesh;
}

}  // namespace engine
