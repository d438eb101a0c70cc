#pragma once
// Scatters a dead body up to 8 m around its marker, at any heading. The
// scatter reaches past a 6 m road cell into the building plots beside it, and
// zombies come to feed at bodies, so a spot off the street is drawn in
// towards the marker until the whole body lies on road cells.

#include "engine/citygen/CityTheme.h"

namespace Quellmarch {

class RandomDeadBodyLocations final : public engine::TransformRule {
public:
    // How far around its spot a body reaches: it must be street all round.
    static constexpr float kBodyReach = 1.0f;

    engine::RuleTransform GetTransform(const engine::Marker& marker, const engine::CityModel& model,
                                       engine::Random& random) override;

    // Whether a body at this world point lies on street cells all round.
    static bool OnStreet(const engine::CityModel& model, const engine::Vec3& point);
};

}  // namespace Quellmarch
