#pragma once
// Turns a car by a whole number of degrees from -45 to 45 and nudges it up to
// 0.25 m sideways, so parked cars do not line up.

#include "engine/citygen/CityTheme.h"

namespace Quellmarch {

class RandomCarRotations final : public engine::TransformRule {
public:
    engine::RuleTransform GetTransform(const engine::Marker& marker, const engine::CityModel& model,
                                       engine::Random& random) override;
};

}  // namespace Quellmarch
