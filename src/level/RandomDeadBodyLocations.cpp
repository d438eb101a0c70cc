/*
 * Draws a heading and a spot on the ground plane, then walks the spot towards the marker until
 * OnStreet accepts it. OnStreet samples points around the spot, and StreetCell looks up the
 * markers of the grid cell under each. The walk draws nothing further, so the number of draws does
 * not depend on the street layout.
 */
#include "level/RandomDeadBodyLocations.h"

#include <cmath>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityModel.h"

namespace Quellmarch {

namespace {
// Uniform in [lo, hi).
float HalfOpen(engine::Random& random, float lo, float hi) { return lo + (hi - lo) * random.Value01Exclusive(); }

bool StreetCell(const engine::CityModel& model, const engine::Vec3& point) {
    const float size = model.cellSize();
    // Written as a negation so that a NaN size is refused along with zero and negative ones before
    // the divisions.
    if (!(size > 0.0f)) return false;
    // Flooring matters below zero: with 6 m cells, x = -3 belongs to cell -1, where a plain cast
    // would give 0.
    const int x = static_cast<int>(std::floor(point.x / size));
    const int z = static_cast<int>(std::floor(point.z / size));
    for (int i : model.MarkersAt(x, z))
        if (model.markers()[static_cast<size_t>(i)]->name == engine::city::kRoad) return true;
    return false;
}
}  // namespace

bool RandomDeadBodyLocations::OnStreet(const engine::CityModel& model, const engine::Vec3& point) {
    const float r = kBodyReach;
    for (const engine::Vec3& d : {engine::Vec3(0, 0, 0), engine::Vec3(r, 0, 0), engine::Vec3(-r, 0, 0),
                                  engine::Vec3(0, 0, r), engine::Vec3(0, 0, -r)})
        if (!StreetCell(model, point + d)) return false;
    return true;
}

engine::RuleTransform RandomDeadBodyLocations::GetTransform(const engine::Marker& marker,
                                                            const engine::CityModel& model, engine::Random& random) {
    engine::RuleTransform t;
    const float angle = HalfOpen(random, 0.0f, 360.0f);
    t.rotation = engine::AngleAxis(angle, engine::vec3::up);
    const float x = HalfOpen(random, -8.0f, 8.0f);
    const float z = HalfOpen(random, -8.0f, 8.0f);
    const engine::Vec3 drawn(x, 0.0f, z);
    // The offset is taken in the marker's frame; steps in to the marker itself,
    // which the builder puts on the street.
    constexpr int kSteps = 8;
    // A draw of (8, 0, 0) is tried at 8 m, then 7 m and so on; step 0 is accepted without a test,
    // so the loop ends with an offset set.
    for (int s = kSteps; s >= 0; --s) {
        const engine::Vec3 offset = drawn * (static_cast<float>(s) / kSteps);
        if (s == 0 || OnStreet(model, marker.position() + marker.rotation() * offset)) {
            t.offset = offset;
            break;
        }
    }
    return t;
}

}  // namespace Quellmarch
