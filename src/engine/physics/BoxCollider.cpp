/*
 * Resizes a box, signalling a shape change only for a new size, and finds closest points by
 * clamping in the box's rotated frame.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

Vec3 BoxCollider::ClosestPointImpl(const Vec3& position) const {
    const Transform& t = transform();
    Vec3 half = glm::abs(size_) * glm::abs(t.lossyScale()) * 0.5f;
    Vec3 c = t.TransformPoint(center());
    Quat r = t.rotation();
    Vec3 local = Inverse(r) * (position - c);
    Vec3 clamped = glm::clamp(local, -half, half);
    // Nothing was clamped, so the point is inside the box and is its own answer.
    if (clamped == local) return position;
    return c + r * clamped;
}

}  // namespace engine
