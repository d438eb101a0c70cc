/*
 * Stores a sphere's radius, reporting changes through ShapeChanged, and finds the point of the
 * scaled sphere nearest to a position.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

Vec3 SphereCollider::ClosestPointImpl(const Vec3& position) const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    float r = std::fabs(radius_) * std::max(s.x, std::max(s.y, s.z));
    Vec3 c = t.TransformPoint(center());
    Vec3 d = position - c;
    float len = Length(d);
    // Also catches a position at the exact centre, where the division below would be by zero.
    if (len <= r) return position;
    return c + d * (r / len);
}

}  // namespace engine
