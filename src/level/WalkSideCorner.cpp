/*
 * Scans the three by three block of cells around a marker and rejects the marker at the first
 * forbidden junction. The outcome depends on the marker and the model alone, with no random draw.
 */
#include "level/WalkSideCorner.h"

#include <array>
#include <string_view>

#include "engine/citygen/CityBuilder.h"

namespace Quellmarch {

namespace {
bool IsBuilding(std::string_view n) {
    return n == engine::city::kHouse || n == engine::city::kBuildingLarge || n == engine::city::kBuildingMedium ||
           n == engine::city::kBuildingSmall || n == engine::city::kSmallOffice;
}
}  // namespace

bool WalkSideCorner::CanSelect(const engine::Marker& marker, const engine::CityModel& model, engine::Random&) {
    const bool building = IsBuilding(marker.name);
    auto forbidden = [building](std::string_view n) {
        if (n == engine::city::kRoadX) return true;
        return !building && (n == engine::city::kRoadT || n == engine::city::kRoadCorner);
    };
    const engine::GridPos at = marker.gridPosition;
    const engine::MarkerList& markers = model.markers();
    // A marker at x 4, z 7 scans x 3 to 5 and z 6 to 8; at the city's edge the cells outside the
    // model are skipped.
    for (int z = at.z - 1; z <= at.z + 1; ++z) {
        for (int x = at.x - 1; x <= at.x + 1; ++x) {
            if (!model.InBounds(x, z)) continue;
            for (int i : model.MarkersAt(x, z)) {
                const engine::Marker& m = *markers[static_cast<size_t>(i)];
                // Junctions at another grid height do not count.
                if (m.gridPosition.y == at.y && forbidden(m.name)) return false;
            }
        }
    }
    return true;
}

}  // namespace Quellmarch
