#pragma once
// The day's navigation mesh from the placed city: the ground is walkable,
// buildings and props are carved out, so zombies walk the streets around them.

#include "engine/citygen/CityGeometry.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

class CityGenerator;

NavMeshSource CityNavMeshSource(const CityGeometry& geometry);
// Builds the mesh into the world's navigation system; false (logged) when it fails.
bool BuildCityNavMesh(CityGenerator& generator);

}  // namespace engine
