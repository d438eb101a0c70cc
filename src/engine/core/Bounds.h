#pragma once
// An axis-aligned box in world or local space: what renderers report as
// their bounds and what colliders and culling test against.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size; never negative

    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(glm::abs(size) * 0.5f) {}

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void SetMinMax(const Vec3& lo, const Vec3& hi) {
        center = (lo + hi) * 0.5f;
        extents = glm::abs(hi - lo) * 0.5f;
    }
    void Encapsulate(const Vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    void Expand(float amount) { extents = glm::max(extents + Vec3(amount * 0.5f), Vec3(0.0f)); }
    bool Contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        Vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

// The world box that holds a local box after the given transform (rotation,
// scale and translation), as tight as an axis-aligned box can be.
inline Bounds TransformBounds(const Mat4& m, const Bounds& local) {
    Vec3 c = Vec3(m * Vec4(local.center, 1.0f));
    Vec3 e(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * local.extents[col];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace engine
