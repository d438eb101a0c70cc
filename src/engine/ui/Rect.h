#pragma once
// An axis-aligned rectangle: lower-left corner and size, in whatever units the
// caller works in (canvas units or screen pixels, y up).

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect MinMax(const Vec2& min, const Vec2& max) { return Rect(min.x, min.y, max.x - min.x, max.y - min.y); }

    float xMin() const { return std::min(x, x + width); }
    float xMax() const { return std::max(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float yMax() const { return std::max(y, y + height); }
    Vec2 min() const { return Vec2(xMin(), yMin()); }
    Vec2 max() const { return Vec2(xMax(), yMax()); }
    Vec2 size() const { return Vec2(width, height); }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }

    // Edges included, so a point on the border of two touching rectangles
    // belongs to both and the topmost one wins.
    bool Contains(const Vec2& p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
