/*
 * Hands a day's seed and size range to the city generator; sizes 8.9 and 9.2 become 8 and 9.
 */
#include "level/LevelScriptable.h"

#include "engine/citygen/CityConfig.h"
#include "engine/core/Math.h"

namespace Quellmarch {

void LevelScriptable::Configure(engine::CityConfig& config) const {
    config.seed = id;
    config.minCitySize = engine::TruncToInt(mapSize.x);
    config.maxCitySize = engine::TruncToInt(mapSize.y);
}

}  // namespace Quellmarch
