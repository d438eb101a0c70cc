#pragma once
// What world-space interface elements and effects need of the camera that
// draws the scene. The camera module implements it; World::mainCamera finds
// the one in use.

#include "engine/core/Math.h"

namespace engine {

class IViewCamera {
public:
    virtual ~IViewCamera() = default;
    // Screen points are in pixels from the bottom-left corner; z is the
    // distance in front of the camera (negative behind it).
    virtual Vec3 WorldToScreenPoint(const Vec3& world) const = 0;
    virtual Vec3 ScreenToWorldPoint(const Vec3& screen) const = 0;
    virtual Ray ScreenPointToRay(const Vec2& screen) const = 0;
    virtual Vec3 viewPosition() const = 0;
    virtual Quat viewRotation() const = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

}  // namespace engine
