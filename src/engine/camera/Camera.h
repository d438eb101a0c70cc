#pragma once
// A perspective camera: what the renderer draws from and what screen-space
// game code (aiming, indicators, world-space bars) projects through.
//
// View space follows the engine's conventions: +X right, +Y up, +Z forward
// (left-handed). Screen points are pixels from the bottom-left corner; their
// z is the depth along the camera's forward axis (negative behind it).
// Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
//
// A camera whose object is tagged "MainCamera", or one told MakeMain, becomes
// the world's main camera when it is enabled.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/ViewCamera.h"

namespace engine {

class Camera final : public Behaviour, public IViewCamera {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;  // draw order among cameras, lowest first

    // The world's main camera, or else the first active camera tagged
    // "MainCamera" (which then becomes main); null when there is none.
    static Camera* Main(World& world);
    void MakeMain();
    bool isMain() const;

    // Pixel size; follows world.screen unless set (0 means follow).
    int pixelWidth() const override;
    int pixelHeight() const override;
    void SetPixelSize(int width, int height);
    float aspect() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const override;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const override;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vec2& screen) const override;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    Vec3 viewPosition() const override;
    Quat viewRotation() const override;

    // For the renderer: world to view (engine frame) and a view to clip
    // projection with depth in [-1, 1], still left-handed.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 ViewportToView(const Vec3& viewport) const;
    float TanHalfFov() const;

    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool wantsMain_ = false;
};

}  // namespace engine
