/*
 * Holds the grid as flat row-by-row arrays, with each cell listing positions in a marker list the
 * model only points at. Until Reset gives the grid a size, SetRoad and IndexMarker change nothing.
 */
#include "engine/citygen/CityModel.h"

namespace engine {

const MarkerList CityModel::kNoMarkers;

namespace {
// Lets MarkersAt return a reference for cells outside the grid.
const std::vector<int> kNoIndices;
}

Vec3 CityModel::CellCenter(int x, int z) const {
    return Vec3((static_cast<float>(x) + 0.5f) * cellSize_, 0.0f, (static_cast<float>(z) + 0.5f) * cellSize_);
}

const std::vector<int>& CityModel::MarkersAt(int x, int z) const {
    if (!InBounds(x, z)) return kNoIndices;
    return cellMarkers_[Index(x, z)];
}

// Sides stop at kMaxSide because CellId steps by that much per row: with more columns, (1024, 0)
// and (0, 1) would share an id. The marker list must outlive its use here.
void CityModel::Reset(int width, int depth, float cellSize, int blockSize, const MarkerList* markers) {
    width_ = width < 0 ? 0 : (width > kMaxSide ? kMaxSide : width);
    depth_ = depth < 0 ? 0 : (depth > kMaxSide ? kMaxSide : depth);
    cellSize_ = cellSize;
    blockSize_ = blockSize;
    road_.assign(static_cast<size_t>(width_) * depth_, 0);
    cellMarkers_.assign(static_cast<size_t>(width_) * depth_, {});
    markers_ = markers ? markers : &kNoMarkers;
}

void CityModel::SetRoad(int x, int z, bool road) {
    if (InBounds(x, z)) road_[Index(x, z)] = road ? 1 : 0;
}

void CityModel::IndexMarker(int index) {
    if (index < 0 || static_cast<size_t>(index) >= markers_->size()) return;
    const GridPos& g = (*markers_)[static_cast<size_t>(index)]->gridPosition;
    if (InBounds(g.x, g.z)) cellMarkers_[Index(g.x, g.z)].push_back(index);
}

}  // namespace engine
