#pragma once
// Lays out a city on a grid and emits its markers; also the way for anyone
// else (a path builder, say) to add markers to the current build.
//
// Layout: road lines every blockSize cells, joined by a random spanning tree
// (so every road is connected to every other) plus a few extra roads that
// close loops. Each road cell emits its shape marker, then "Road", then maybe
// a "Car" (straight pieces only) or a "DeadBody". Every other cell is a
// building plot and emits one of "House", "BuildingLarge", "BuildingMedium",
// "BuildingSmall", "SmallOffice". Cells are emitted row by row (z, then x).

#include <any>
#include <memory>
#include <string>

#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityModel.h"
#include "engine/citygen/Marker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

namespace engine {

namespace city {
inline constexpr const char* kRoad = "Road";
inline constexpr const char* kRoadX = "Road_X";
inline constexpr const char* kRoadT = "Road_T";
inline constexpr const char* kRoadCorner = "Road_Corner";
inline constexpr const char* kRoadS = "Road_S";
inline constexpr const char* kRoadE = "Road_E";
inline constexpr const char* kHouse = "House";
inline constexpr const char* kBuildingLarge = "BuildingLarge";
inline constexpr const char* kBuildingMedium = "BuildingMedium";
inline constexpr const char* kBuildingSmall = "BuildingSmall";
inline constexpr const char* kSmallOffice = "SmallOffice";
inline constexpr const char* kCar = "Car";
inline constexpr const char* kDeadBody = "DeadBody";
}  // namespace city

class CityBuilder final : public Behaviour {
public:
    // A new, empty build of the given size: all plots, no roads, no markers.
    void Reset(int width, int depth, float cellSize, int blockSize);
    // Reset, then lay out roads and plots from the configuration.
    void BuildLayout(const CityConfig& config, Random& random);
    // The layout's markers, in cell order.
    void EmitLayoutMarkers(const CityConfig& config, Random& random);

    // Appends a marker to the current build's list and returns it.
    MarkerRef EmitMarker(std::string name, const Mat4& transform, const GridPos& gridPosition, int32_t cellId,
                         std::any attached = {});

    const MarkerList& markers() const { return *markers_; }
    const std::shared_ptr<MarkerList>& markerList() const { return markers_; }
    const CityModel& model() const { return model_; }
    CityModel& model() { return model_; }

    // Drops the markers and the layout.
    void Clear();

private:
    // Building kinds per plot, decided with the layout and emitted with the markers.
    std::vector<uint8_t> plotKinds_;
    std::shared_ptr<MarkerList> markers_ = std::make_shared<MarkerList>();
    CityModel model_;
};

}  // namespace engine
