#include "level/RandomDeadBodyLocations.h"

namespace Quellmarch {

namespace {
// Uniform in [lo, hi).
float HalfOpen(engine::Random& random, float lo, float hi) { return lo + (hi - lo) * random.Value01Exclusive(); }
}  // namespace

engine::RuleTransform RandomDeadBodyLocations::GetTransform(const engine::Marker&, const engine::CityModel&,
                                                            engine::Random& random) {
    engine::RuleTransform t;
    const float angle = HalfOpen(random, 0.0f, 360.0f);
    t.rotation = engine::AngleAxis(angle, engine::vec3::up);
    const float x = HalfOpen(random, -8.0f, 8.0f);
    const float z = HalfOpen(random, -8.0f, 8.0f);
    t.offset = engine::Vec3(x, 0.0f, z);
    return t;
}

}  // namespace Quellmarch
