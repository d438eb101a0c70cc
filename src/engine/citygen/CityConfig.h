#pragma once
// What the next city build looks like: its seed and size range, and the
// knobs of the layout. Sits on the generator's object.

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class CityConfig final : public Behaviour {
public:
    uint32_t seed = 0;
    int minCitySize = 12;  // cells per side, both bounds included
    int maxCitySize = 16;

    float cellSize = 6.0f;  // metres
    // Cells from one road line to the next; blockSize * cellSize is the
    // smallest distance between two junctions.
    int blockSize = 4;
    // Roads beyond the spanning tree; each one adds a loop, and the number of
    // walks through the city grows quickly with loops.
    int minExtraRoads = 1;
    int maxExtraRoads = 2;

    float carChance = 0.3f;        // per straight road cell
    float deadBodyChance = 0.15f;  // per road cell
    float laneOffset = 1.5f;       // metres from the road's centre line to a parked car

    // Smallest side the layout accepts: two road lines and a plot on each side.
    int SmallestSide() const { return (blockSize < 2 ? 2 : blockSize) + 3; }
};

}  // namespace engine
