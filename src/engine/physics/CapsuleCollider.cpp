/*
 * Holds a capsule's radius, height and axis, signalling a shape change only for new values, and
 * finds closest points by treating it as a segment with a radius around it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

Vec3 CapsuleCollider::ClosestPointImpl(const Vec3& position) const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    int axis = direction_;
    float r = std::fabs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Half the distance between the cap centres: at scale 1, height 2 and radius 0.5 give 0.5. A
    // height below the diameter gives 0, a sphere.
    float half = std::max(0.0f, std::fabs(height_) * s[axis] * 0.5f - r);
    Vec3 local(0.0f);
    local[axis] = 1.0f;
    Vec3 along = t.rotation() * local;
    Vec3 c = t.TransformPoint(center());
    float k = std::clamp(Dot(position - c, along), -half, half);
    Vec3 q = c + along * k;
    Vec3 d = position - q;
    float len = Length(d);
    // Also catches a len of 0 before the division.
    if (len <= r) return position;
    return q + d * (r / len);
}

}  // namespace engine
