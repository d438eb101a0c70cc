#pragma once
// Keeps an item away from road junctions: no junction ("Road_X", "Road_T",
// "Road_Corner") on the marker's cell or the eight around it; for building
// markers only a crossing ("Road_X") counts.

#include "engine/citygen/CityTheme.h"

namespace Quellmarch {

class WalkSideCorner final : public engine::SelectorRule {
public:
    bool CanSelect(const engine::Marker& marker, const engine::CityModel& model, engine::Random& random) override;
};

}  // namespace Quellmarch
