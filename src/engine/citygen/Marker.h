#pragma once
// A marker: a named spot the city builder emits for a grid cell, where the
// theme later places objects. A build keeps its markers in one list in
// emission order; listeners may append more before anything is placed.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using GridPos = glm::ivec3;  // x and z across the city, y the floor (always 0 here)

struct Marker {
    std::string name;
    Mat4 transform{1.0f};  // placement; its translation is the world position
    GridPos gridPosition{0};
    int32_t cellId = 0;
    std::any attached;  // whatever the emitter wants to find again from the marker

    Vec3 position() const { return Vec3(transform[3]); }
    Quat rotation() const;
};

// Shared so that records built from a list (paths, spawn points) keep their
// markers valid whatever happens to the list later.
using MarkerRef = std::shared_ptr<Marker>;
using MarkerList = std::vector<MarkerRef>;

}  // namespace engine
