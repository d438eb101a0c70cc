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
    // Every walk from the start node that ends here and cannot be extended,
    // as the nodes before this one, in the order they were found. Walks hold
    // other nodes, so the builder empties these lists before it lets its
    // nodes go (they would otherwise keep each other alive).
    std::vector<std::vector<std::shared_ptr<GamePath>>> gamePaths;
    std::vector<engine::MarkerRef> enemiesSpawnPoints;  // the "EnemiesSpawnPoint" markers emitted for it
};

}  // namespace Quellmarch
