/*
 * Collects boxes and widens one axis-aligned bound as each is added, so the bound never needs a
 * second pass.
 */
#include "engine/citygen/CityGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Each rotated axis adds its absolute components times its half extent. Half extents (2, 1, 1)
// yawed 90 degrees reach (1, 1, 2).
Vec3 Reach(const CityBox& b) {
    glm::mat3 r = glm::mat3_cast(b.rotation);
    Vec3 e(0.0f);
    for (int c = 0; c < 3; ++c) e += glm::abs(r[c]) * b.halfExtents[c];
    return e;
}
}  // namespace

Vec3 CityBox::Min() const { return center - Reach(*this); }
Vec3 CityBox::Max() const { return center + Reach(*this); }

void CityGeometry::Clear() {
    boxes.clear();
    boundsMin = boundsMax = Vec3(0.0f);
}

void CityGeometry::Add(CityBox box) {
    Vec3 lo = box.Min(), hi = box.Max();
    // The first box replaces the zero bounds, which would otherwise stretch to the origin.
    if (boxes.empty()) {
        boundsMin = lo;
        boundsMax = hi;
    } else {
        boundsMin = glm::min(boundsMin, lo);
        boundsMax = glm::max(boundsMax, hi);
    }
    boxes.push_back(std::move(box));
}

size_t CityGeometry::Count(CityColliderKind kind) const {
    return static_cast<size_t>(
        std::count_if(boxes.begin(), boxes.end(), [&](const CityBox& b) { return b.kind == kind; }));
}

}  // namespace engine
