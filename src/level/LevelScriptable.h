#pragma once
// A day: the seed and size range of its city, where on the path the player
// starts, its name and its areas in the order they are cleared. Area i is
// fought on path point startingPoint + 1 + i.

#include <cstdint>
#include <string>
#include <vector>

#include "level/Area.h"
#include "level/Vector2.h"

namespace engine {
class CityConfig;
}

namespace Quellmarch {

struct LevelScriptable {
    uint32_t id = 0;
    Vector2 mapSize;  // x the smallest city size in cells, y the largest
    int32_t startingPoint = 0;
    std::string name = "Day";
    std::string music;  // audio clip id
    std::vector<Area> areas;

    // Path points the day needs: the start and one per area.
    int32_t RequiredPathLength() const { return startingPoint + 1 + static_cast<int32_t>(areas.size()); }
    // Seeds the generator with id and hands it the size range, each bound
    // truncated toward zero.
    void Configure(engine::CityConfig& config) const;

    template <class V>
    void Reflect(V& v) {
        v("id", id);
        v("mapSize", mapSize);
        v("startingPoint", startingPoint);
        v("name", name);
        v("music", music);
        v("areas", areas);
    }
};

}  // namespace Quellmarch
