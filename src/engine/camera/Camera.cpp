/*
 * Converts points between world, viewport and pixel space and builds the matrices for drawing, all
 * from the object's transform, the vertical field of view and the pixel size. Screen conversions
 * go through viewport space, and the two directions share the same half-angle tangent and aspect,
 * so they invert each other. The main camera role is kept in the world; enabling, disabling and
 * lookup here update it.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Depth used in place of zero so a point in the camera's plane projects far
// off screen instead of to infinity.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind: -1e-9 becomes -1e-6, while 0
// becomes 1e-6.
float SafeDepth(float z) {
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0.0f ? -kMinDepth : kMinDepth;
}

}  // namespace

// Storing the camera found by tag spares later calls the search for as long as it remains the
// world's main camera.
Camera* Camera::Main(World& world) {
    if (auto* main = dynamic_cast<Camera*>(world.mainCamera())) return main;
    for (GameObject* o : world.FindGameObjectsWithTag(kMainCameraTag)) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) {
                world.SetMainCamera(c);
                return c;
            }
        }
    }
    return nullptr;
}

// The wish is remembered, so a camera not yet attached to an object takes the role in OnEnable,
// and takes it again whenever it is re-enabled.
void Camera::MakeMain() {
    wantsMain_ = true;
    if (gameObject()) world().SetMainCamera(this);
}

bool Camera::isMain() const { return world().mainCamera() == static_cast<const IViewCamera*>(this); }

void Camera::OnEnable() {
    if (wantsMain_ || gameObject()->CompareTag(kMainCameraTag)) world().SetMainCamera(this);
}

void Camera::OnDisable() {
    // Hand the main role to another tagged camera, so world-space interface
    // keeps a camera to project through.
    World& w = world();
    // Looks for a successor only when the role is vacant, and not while the object is being
    // destroyed.
    if (w.mainCamera() != nullptr || gameObject()->destroying()) return;
    for (GameObject* o : w.FindGameObjectsWithTag(kMainCameraTag)) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c != this && c->isActiveAndEnabled()) {
                w.SetMainCamera(c);
                return;
            }
        }
    }
}

// At least one pixel, so aspect and the screen conversions never divide by zero.
int Camera::pixelWidth() const { return pixelWidth_ > 0 ? pixelWidth_ : std::max(1, world().screen.width); }
int Camera::pixelHeight() const { return pixelHeight_ > 0 ? pixelHeight_ : std::max(1, world().screen.height); }

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(0, width);
    pixelHeight_ = std::max(0, height);
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::TanHalfFov() const {
    // At 180 degrees the tangent of the half angle would blow up, and at 0 the projection would
    // divide by zero.
    float fov = Clamp(fieldOfView, 1e-3f, 179.0f);
    return std::tan(fov * 0.5f * kDeg2Rad);
}

Vec3 Camera::viewPosition() const { return transform().position(); }
Quat Camera::viewRotation() const { return transform().rotation(); }

// With a 60 degree view t is about 0.577, so a point 10 ahead and 5.77 up gives ny = 1 and
// viewport y = 1, the top edge. The returned z is the true depth, not the adjusted one. Behind the
// camera the division by a negative depth mirrors x and y, so callers must check the sign of z
// before using them.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 v = Inverse(viewRotation()) * (world - viewPosition());
    float z = SafeDepth(v.z);
    float t = TanHalfFov();
    float nx = v.x / (z * t * aspect());
    float ny = v.y / (z * t);
    return Vec3((nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 vp = WorldToViewportPoint(world);
    return Vec3(vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z);
}

// Undoes the projection at the depth in viewport.z: (0.5, 0.5) lies straight ahead, and a depth of
// 0 collapses to the camera's position.
Vec3 Camera::ViewportToView(const Vec3& viewport) const {
    float t = TanHalfFov();
    float nx = viewport.x * 2.0f - 1.0f;
    float ny = viewport.y * 2.0f - 1.0f;
    return Vec3(nx * t * aspect() * viewport.z, ny * t * viewport.z, viewport.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    return viewPosition() + viewRotation() * ViewportToView(viewport);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(Vec3(screen.x / static_cast<float>(pixelWidth()),
                                     screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    // Depth 1 gives the direction a forward component of exactly 1, so scaling it by nearClipPlane
    // below lands on the near plane even for points off the centre.
    Vec3 dirView = ViewportToView(Vec3(viewport, 1.0f));
    Quat r = viewRotation();
    Vec3 dir = r * dirView;
    return Ray(viewPosition() + dir * nearClipPlane, dir);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(
        Vec2(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())));
}

// Unit scale keeps any scaling of the object out of the view.
Mat4 Camera::worldToCameraMatrix() const { return glm::inverse(TRS(viewPosition(), viewRotation(), vec3::one)); }

Mat4 Camera::projectionMatrix() const {
    // A positive near plane and a far plane beyond it keep f - n above zero in the divisions
    // below.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n * 1.0001f, farClipPlane);
    float t = TanHalfFov();
    Mat4 p(0.0f);
    p[0][0] = 1.0f / (t * aspect());
    p[1][1] = 1.0f / t;
    p[2][2] = (f + n) / (f - n);
    // Indices are column first, so this copies view z into w. At z = n the depth works out as -n /
    // n = -1, and at z = f as f / f = 1.
    p[2][3] = 1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    return p;
}

}  // namespace engine
