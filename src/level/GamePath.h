#pragma once
// One road junction of the day's city, as the path builder sees it; the
// junctions on the built path are its path points.

#include <memory>
#include <vector>

#include "engine/citygen/Marker.h"

namespace Quellmarch {

struct GamePath {
    engine::MarkerRef marker;                         // the junction's shape marker: world position and grid cell
    engine::MarkerRef gamePathMarker;                 // the "GamePath" marker of a path point, cell id 1000 + index
    std::vector<engine::MarkerRef> nearestNeighbors;  // junctions joined by straight road, in junction order
    // Walks that end here. The builder picks the path without storing every
    // walk (that costs memory exponential in the junctions), so this stays
    // empty; the chosen walk is the path itself.
    std::vector<std::vector<std::shared_ptr<GamePath>>> gamePaths;
    std::vector<engine::MarkerRef> enemiesSpawnPoints;  // the "EnemiesSpawnPoint" markers emitted for it
};

}  // namespace Quellmarch
