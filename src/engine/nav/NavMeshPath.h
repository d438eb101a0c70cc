#pragma once
// A path over the navigation mesh: the corners to walk through, start and end
// included.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    float Length() const {
        float sum = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i) sum += Distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace engine
