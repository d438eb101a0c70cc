#pragma once
// Scatters a dead body up to 8 m around its marker, at any heading.

#include "engine/citygen/CityTheme.h"

namespace Quellmarch {

class RandomDeadBodyLocations final : public engine::TransformRule {
public:
    engine::RuleTransform GetTransform(const engine::Marker& marker, const engine::CityModel& model,
                                       engine::Random& random) override;
};

}  // namespace Quellmarch
