#include "engine/media/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<size_t>(count < 0 ? 0 : count), vec3::zero); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on " + name() + ": SetPosition index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    points_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return vec3::zero;
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) { points_ = positions; }

float LineRenderer::WidthAt(float t) const { return Lerp(startWidth, endWidth, t) * widthMultiplier; }

Color LineRenderer::ColorAt(float t) const { return LerpColor(startColor, endColor, t); }

}  // namespace engine
