#pragma once
// A line through points (world space unless told otherwise), its width
// running from startWidth at the first point to endWidth at the last.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/media/Material.h"

namespace engine {

class LineRenderer final : public Behaviour {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    MaterialRef material;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points are at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are refused with an error in the log.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return points_; }

    // Width and colour a fraction t along the line (0 first point, 1 last).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
