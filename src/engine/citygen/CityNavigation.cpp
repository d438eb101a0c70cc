/*
 * Translates the placed boxes into navigation input and builds the mesh in the world's navigation
 * system, so placement has to be finished first.
 */
#include "engine/citygen/CityNavigation.h"

#include "engine/citygen/CityGenerator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavMeshSource CityNavMeshSource(const CityGeometry& geometry) {
    NavMeshSource source;
    for (const CityBox& box : geometry.boxes) {
        // Full size, because the test below compares a footprint area. A prop of half extents 0.5
        // by 0.5 covers exactly 1 and is carved; 0.4 by 0.5 covers 0.8 and is left out.
        Vec3 size = box.halfExtents * 2.0f;
        float yaw = EulerAngles(box.rotation).y;
        if (box.kind == CityColliderKind::Ground) {
            // The walkable height is the box's top, and a turned ground box counts as its
            // axis-aligned rectangle.
            Vec3 lo = box.Min(), hi = box.Max();
            source.AddGround({lo.x, lo.z}, {hi.x, hi.z}, hi.y);
        } else if (box.kind == CityColliderKind::Building || size.x * size.z >= 1.0f) {
            // Lamps and bins are left to the agents' steering: carving them
            // could close a street beside a parked car.
            source.AddBox(box.center, size, yaw);
        }
    }
    return source;
}

bool BuildCityNavMesh(CityGenerator& generator) {
    NavMeshSource source = CityNavMeshSource(generator.geometry());
    World& world = generator.world();
    bool ok = world.GetOrCreateSystem<NavigationSystem>().BuildNavMesh(source);
    if (!ok) Log::Error("The city's navigation mesh could not be built");
    return ok;
}

}  // namespace engine
