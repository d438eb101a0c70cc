/*
 * Builds one placement transform per call from the supplied generator, drawing the heading before
 * the offset.
 */
#include "level/RandomCarRotations.h"

namespace Quellmarch {

engine::RuleTransform RandomCarRotations::GetTransform(const engine::Marker&, const engine::CityModel&,
                                                       engine::Random& random) {
    engine::RuleTransform t;
    const float angle = engine::RoundHalfEven(random.Range(-45.0f, 45.0f));
    t.rotation = engine::AngleAxis(angle, engine::vec3::up);
    const engine::Vec3 u = random.OnUnitSphere();
    // With the sphere point's y dropped, (0.6, 0.8, 0) becomes an offset of 0.15 along x.
    t.offset = engine::Vec3(0.25f * u.x, 0.0f, 0.25f * u.z);
    return t;
}

}  // namespace Quellmarch
