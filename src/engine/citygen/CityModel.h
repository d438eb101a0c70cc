#pragma once
// The layout of a generated city: a grid of cells, each a road or a building
// plot, and an index from cells to the markers emitted on them.

#include <cstdint>
#include <vector>

#include "engine/citygen/Marker.h"
#include "engine/core/Math.h"

namespace engine {

class CityModel {
public:
    // Cell ids start far above anything a game stamps on its own markers
    // (paths count from 1000), so an id always tells a cell.
    static constexpr int32_t kFirstCellId = 1 << 20;
    static constexpr int kMaxSide = 1024;

    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cellSize_; }
    int blockSize() const { return blockSize_; }

    bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    bool IsRoad(int x, int z) const { return InBounds(x, z) && road_[Index(x, z)] != 0; }
    // Centre of a cell on the ground; cell (0, 0) lies at (cellSize/2, 0, cellSize/2),
    // so nothing the city emits sits at the world origin.
    Vec3 CellCenter(int x, int z) const;
    static int32_t CellId(int x, int z) { return kFirstCellId + z * kMaxSide + x; }

    const MarkerList& markers() const { return *markers_; }
    // Indices into markers() of the markers emitted on a cell, in emission order;
    // empty outside the grid.
    const std::vector<int>& MarkersAt(int x, int z) const;

    // For the builder.
    void Reset(int width, int depth, float cellSize, int blockSize, const MarkerList* markers);
    void SetRoad(int x, int z, bool road);
    void IndexMarker(int index);

private:
    size_t Index(int x, int z) const { return static_cast<size_t>(z) * static_cast<size_t>(width_) + x; }

    int width_ = 0;
    int depth_ = 0;
    float cellSize_ = 6.0f;
    int blockSize_ = 4;
    std::vector<uint8_t> road_;
    std::vector<std::vector<int>> cellMarkers_;
    const MarkerList* markers_ = &kNoMarkers;
    static const MarkerList kNoMarkers;
};

}  // namespace engine
