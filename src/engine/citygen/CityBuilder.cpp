/*
 * Turns a configuration and a random source into a road grid, a building kind per plot and a list
 * of markers. BuildLayout comes first: it resets the build, picks streets on a coarse lattice,
 * paints them into the model's cells and draws the plot kinds. EmitLayoutMarkers then reads the
 * model and those kinds cell by cell and passes each result to EmitMarker, which appends to the
 * shared list and indexes it in the model. Both steps draw from the random source as they go, so
 * adding, removing or reordering a draw changes everything generated after it for a given seed.
 */
#include "engine/citygen/CityBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Road neighbour bits.
constexpr int kNorth = 1;  // +z
constexpr int kEast = 2;   // +x
constexpr int kSouth = 4;  // -z
constexpr int kWest = 8;   // -x

struct Shape {
    const char* name;
    float yaw;  // degrees; the unrotated pieces are described below
};

// Unrotated: a straight piece runs along z, a dead end opens to +z, a corner
// to +z and +x, a T junction to -x, +x and +z.
Shape ShapeOf(int mask) {
    // A positive yaw turns +z towards +x, so each 90 degrees moves every opening one step along
    // north, east, south, west. The T piece, open to west, east and north at 0, therefore covers
    // north, east and south at 90.
    switch (mask) {
        case kNorth | kEast | kSouth | kWest: return {city::kRoadX, 0.0f};
        case kWest | kEast | kNorth: return {city::kRoadT, 0.0f};
        case kNorth | kSouth | kEast: return {city::kRoadT, 90.0f};
        case kWest | kEast | kSouth: return {city::kRoadT, 180.0f};
        case kNorth | kSouth | kWest: return {city::kRoadT, 270.0f};
        case kNorth | kSouth: return {city::kRoadS, 0.0f};
        case kEast | kWest: return {city::kRoadS, 90.0f};
        case kNorth | kEast: return {city::kRoadCorner, 0.0f};
        case kEast | kSouth: return {city::kRoadCorner, 90.0f};
        case kSouth | kWest: return {city::kRoadCorner, 180.0f};
        case kWest | kNorth: return {city::kRoadCorner, 270.0f};
        case kEast: return {city::kRoadE, 90.0f};
        case kSouth: return {city::kRoadE, 180.0f};
        case kWest: return {city::kRoadE, 270.0f};
        default: return {city::kRoadE, 0.0f};  // north only, or a lone piece
    }
}

// The order is shared with the columns of kShares: DrawPlot returns a column index as the kind, so
// a new kind needs a column at the same position and a case in PlotName.
enum PlotKind : uint8_t { kHouse, kLarge, kMedium, kSmall, kOffice };

const char* PlotName(uint8_t kind) {
    switch (kind) {
        case kLarge: return city::kBuildingLarge;
        case kMedium: return city::kBuildingMedium;
        case kSmall: return city::kBuildingSmall;
        case kOffice: return city::kSmallOffice;
        default: return city::kHouse;
    }
}

// Share of each kind per district: residential, mixed, downtown.
uint8_t DrawPlot(int district, float u) {
    static constexpr std::array<std::array<float, 5>, 3> kShares{{
        {0.75f, 0.0f, 0.0f, 0.25f, 0.0f},
        {0.30f, 0.0f, 0.20f, 0.30f, 0.20f},
        {0.0f, 0.35f, 0.35f, 0.0f, 0.30f},
    }};
    // Walks the running sum until it passes u. For district 1 and u = 0.6 the sums are 0.30, 0.30,
    // 0.50 and 0.80, so k = 3 and the plot is kSmall. A share of 0 leaves the sum unchanged and is
    // not picked.
    float acc = 0.0f;
    for (uint8_t k = 0; k < 5; ++k) {
        acc += kShares[static_cast<size_t>(district)][k];
        if (u < acc) return k;
    }
    // A fallback for a u that the rounded running sum does not exceed.
    return kHouse;
}

Mat4 Placement(const Vec3& position, float yawDegrees) {
    return TRS(position, Euler(0.0f, yawDegrees, 0.0f), vec3::one);
}

}  // namespace

// Makes a new list instead of emptying the old one, so whoever still holds the previous shared
// pointer keeps its markers. The model gets a raw pointer to the list, so markers_ has to be
// replaced before the model is reset and must stay alive as long as the model uses it.
void CityBuilder::Reset(int width, int depth, float cellSize, int blockSize) {
    markers_ = std::make_shared<MarkerList>();
    model_.Reset(width, depth, cellSize, blockSize, markers_.get());
    plotKinds_.assign(static_cast<size_t>(model_.width()) * model_.depth(), kHouse);
}

void CityBuilder::Clear() { Reset(0, 0, model_.cellSize(), model_.blockSize()); }

void CityBuilder::BuildLayout(const CityConfig& config, Random& random) {
    // The same lower limit of 2 is built into SmallestSide, so the two have to change together; a
    // step of 1 would leave no plots between road lines.
    const int step = std::max(2, config.blockSize);
    const int smallest = config.SmallestSide();
    // Taking the min and max first accepts the two bounds in either order. With the defaults, the
    // smallest side is 7 and the range stays 12 to 16.
    int lo = std::clamp(std::min(config.minCitySize, config.maxCitySize), smallest, CityModel::kMaxSide);
    int hi = std::clamp(std::max(config.minCitySize, config.maxCitySize), lo, CityModel::kMaxSide);
    const int width = random.RangeInclusive(lo, hi);
    const int depth = random.RangeInclusive(lo, hi);
    Reset(width, depth, config.cellSize, step);

    // Road lines run through cells 1, 1 + step, ... leaving a row of plots at the edges.
    const int nx = (width - 3) / step + 1;
    // The last line sits at most at depth - 2, which keeps at least one row of plots beyond it. A
    // depth of 12 with step 4 gives 9 / 4 + 1 = 3 lines, at 1, 5 and 9.
    const int nz = (depth - 3) / step + 1;
    auto node = [nx](int i, int j) { return j * nx + i; };
    // Lattice edges: from node n to its +x neighbour (east) and to its +z neighbour (north).
    std::vector<uint8_t> east(static_cast<size_t>(nx * nz), 0), north(static_cast<size_t>(nx * nz), 0);

    // A random depth-first spanning tree makes long winding streets with few branches.
    std::vector<uint8_t> visited(static_cast<size_t>(nx * nz), 0);
    std::vector<int> stack;
    int start = random.Range(0, nx * nz);
    visited[static_cast<size_t>(start)] = 1;
    stack.push_back(start);
    // A node stays on the stack until it has no unvisited neighbour, so the walk backs up from a
    // dead end to the latest node that can still branch. Each node is pushed once, which ends the
    // loop with every node reached.
    while (!stack.empty()) {
        int cur = stack.back();
        int ci = cur % nx, cj = cur / nx;
        std::array<int, 4> options{};
        int count = 0;
        if (ci + 1 < nx && !visited[static_cast<size_t>(node(ci + 1, cj))]) options[count++] = 0;
        if (ci > 0 && !visited[static_cast<size_t>(node(ci - 1, cj))]) options[count++] = 1;
        if (cj + 1 < nz && !visited[static_cast<size_t>(node(ci, cj + 1))]) options[count++] = 2;
        if (cj > 0 && !visited[static_cast<size_t>(node(ci, cj - 1))]) options[count++] = 3;
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        int next = 0;
        switch (options[static_cast<size_t>(random.Range(0, count))]) {
            case 0:
                east[static_cast<size_t>(cur)] = 1;
                next = node(ci + 1, cj);
                break;
            // An edge is stored at its western or southern node, so a step to the west or south
            // marks the entry of the neighbour and not that of the current node.
            case 1:
                next = node(ci - 1, cj);
                east[static_cast<size_t>(next)] = 1;
                break;
            case 2:
                north[static_cast<size_t>(cur)] = 1;
                next = node(ci, cj + 1);
                break;
            default:
                next = node(ci, cj - 1);
                north[static_cast<size_t>(next)] = 1;
                break;
        }
        visited[static_cast<size_t>(next)] = 1;
        stack.push_back(next);
    }

    // A few extra roads close loops.
    std::vector<std::pair<int, bool>> spare;  // (node, towards +x)
    // Collects each lattice edge the tree left out, once. A 3 by 3 lattice has 12 edges, of which
    // the tree uses 8, leaving 4 here.
    for (int n = 0; n < nx * nz; ++n) {
        if (n % nx + 1 < nx && !east[static_cast<size_t>(n)]) spare.emplace_back(n, true);
        if (n / nx + 1 < nz && !north[static_cast<size_t>(n)]) spare.emplace_back(n, false);
    }
    random.Shuffle(spare);
    int extra = random.RangeInclusive(std::max(0, config.minExtraRoads), std::max(0, config.maxExtraRoads));
    // Taking a prefix of the shuffled list cannot pick the same edge twice, and the cap covers
    // lattices with fewer spare edges than requested.
    extra = std::min(extra, static_cast<int>(spare.size()));
    for (int k = 0; k < extra; ++k) {
        auto [n, towardsX] = spare[static_cast<size_t>(k)];
        (towardsX ? east : north)[static_cast<size_t>(n)] = 1;
    }

    for (int n = 0; n < nx * nz; ++n) {
        int x = 1 + (n % nx) * step, z = 1 + (n / nx) * step;
        model_.SetRoad(x, z, true);
        // Runs up to and including step, so the road reaches the next node's cell. Nodes in the
        // last column have no east edge and those in the last row no north edge, so this stays
        // inside the grid.
        for (int d = 1; d <= step; ++d) {
            if (east[static_cast<size_t>(n)]) model_.SetRoad(x + d, z, true);
            if (north[static_cast<size_t>(n)]) model_.SetRoad(x, z + d, true);
        }
    }

    // Districts per block between road lines (and the edge strips).
    const int bx = nx + 1, bz = nz + 1;
    std::vector<int> district(static_cast<size_t>(bx * bz));
    for (auto& d : district) d = random.Range(0, 3);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            if (model_.IsRoad(x, z)) continue;
            // Column 0 is the edge strip, block 0; with step 4, x = 1 to 4 is block 1 and x = 5 to
            // 8 is block 2. The cap is needed when the far strip is as wide as a step: at width 14
            // there are 3 lines, and x = 13 gives 16 / 4 = 4, which is brought back to 3.
            int block = std::min((z - 1 + step) / step, bz - 1) * bx + std::min((x - 1 + step) / step, bx - 1);
            plotKinds_[static_cast<size_t>(z) * width + x] =
                DrawPlot(district[static_cast<size_t>(block)], random.Value01Exclusive());
        }
    }
}

void CityBuilder::EmitLayoutMarkers(const CityConfig& config, Random& random) {
    const int width = model_.width(), depth = model_.depth();
    const float cell = model_.cellSize();
    // Cells holding a parked car: two in neighbouring cells, one in each lane,
    // would close the street to the player and the zombies alike.
    std::vector<char> parked(static_cast<size_t>(width * depth), 0);
    auto hasCar = [&](int cx, int cz) {
        return cx >= 0 && cz >= 0 && cx < width && cz < depth && parked[static_cast<size_t>(cz * width + cx)];
    };
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const Vec3 centre = model_.CellCenter(x, z);
            const GridPos grid(x, 0, z);
            const int32_t id = CityModel::CellId(x, z);
            if (!model_.IsRoad(x, z)) {
                // A building faces a road next to it when there is one.
                float yaw;
                // The first road found in the order north, east, south, west wins, and a yaw is
                // drawn only when none is adjacent. At the rim these calls pass coordinates
                // outside the grid, such as x - 1 = -1, which IsRoad has to answer.
                if (model_.IsRoad(x, z + 1))
                    yaw = 0.0f;
                else if (model_.IsRoad(x + 1, z))
                    yaw = 90.0f;
                else if (model_.IsRoad(x, z - 1))
                    yaw = 180.0f;
                else if (model_.IsRoad(x - 1, z))
                    yaw = 270.0f;
                else
                    yaw = 90.0f * static_cast<float>(random.Range(0, 4));
                EmitMarker(PlotName(plotKinds_[static_cast<size_t>(z) * width + x]), Placement(centre, yaw), grid, id);
                continue;
            }
            int mask = (model_.IsRoad(x, z + 1) ? kNorth : 0) | (model_.IsRoad(x + 1, z) ? kEast : 0) |
                       (model_.IsRoad(x, z - 1) ? kSouth : 0) | (model_.IsRoad(x - 1, z) ? kWest : 0);
            Shape shape = ShapeOf(mask);
            Mat4 placement = Placement(centre, shape.yaw);
            EmitMarker(shape.name, placement, grid, id);
            EmitMarker(city::kRoad, placement, grid, id);
            // The string_view makes this compare text and not pointers. Pieces that are not
            // straight skip the draw altogether.
            if (std::string_view(shape.name) == city::kRoadS && random.Chance(config.carChance)) {
                // Parked in the right-hand lane, facing either way along the road.
                float heading = shape.yaw + (random.Chance(0.5f) ? 180.0f : 0.0f);
                Quat q = Euler(0.0f, heading, 0.0f);
                // Tested after both draws, so turning a car down does not shift the random
                // sequence for later cells. As cells are visited row by row, only the neighbours
                // at x - 1 and z - 1 can hold a car already.
                if (!hasCar(x - 1, z) && !hasCar(x + 1, z) && !hasCar(x, z - 1) && !hasCar(x, z + 1)) {
                    parked[static_cast<size_t>(z * width + x)] = 1;
                    EmitMarker(city::kCar, TRS(centre + Right(q) * config.laneOffset, q, vec3::one), grid, id);
                }
            }
            if (random.Chance(config.deadBodyChance)) {
                // For a 6 m cell this is 1.8 m either way from the centre, short of the cell's
                // edge at 3 m.
                float spread = cell * 0.3f;
                Vec3 at = centre + Vec3(random.Range(-spread, spread), 0.0f, random.Range(-spread, spread));
                EmitMarker(city::kDeadBody, Placement(at, 0.0f), grid, id);
            }
        }
    }
}

MarkerRef CityBuilder::EmitMarker(std::string name, const Mat4& transform, const GridPos& gridPosition, int32_t cellId,
                                  std::any attached) {
    auto marker = std::make_shared<Marker>();
    marker->name = std::move(name);
    marker->transform = transform;
    marker->gridPosition = gridPosition;
    marker->cellId = cellId;
    marker->attached = std::move(attached);
    markers_->push_back(marker);
    // The index is that of the marker just appended, so this has to follow the push_back. The
    // caller gets the same shared marker that is in the list, and changes made through it show up
    // there.
    model_.IndexMarker(static_cast<int>(markers_->size()) - 1);
    return marker;
}

}  // namespace engine
