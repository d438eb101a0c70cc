/*
 * Derives the pose as a chain, Pose from HandPoint from ShoulderPoint, in which the shoulder
 * offset turns with the flattened heading and the arm and camera distance turn with the full
 * rotation.
 */
#include "engine/camera/ThirdPersonFraming.h"

#include <cmath>

namespace engine {

Quat HeadingOf(const Quat& rotation) {
    Vec3 f = rotation * vec3::forward;
    Vec3 flat(f.x, 0.0f, f.z);
    if (SqrLength(flat) < 1e-10f) {
        // Looking straight up or down: the heading is where the top points.
        Vec3 u = rotation * vec3::up;
        // Facing up, the top leans backwards, so its flat part is negated; facing down, it leans
        // forwards and keeps its sign.
        flat = Vec3(u.x, 0.0f, u.z) * (f.y > 0.0f ? -1.0f : 1.0f);
        if (SqrLength(flat) < 1e-10f) return Identity();
    }
    return AngleAxis(std::atan2(flat.x, flat.z) * kRad2Deg, vec3::up);
}

Vec3 ThirdPersonFraming::ShoulderPoint(const Vec3& p, const Quat& r) const {
    float side = Clamp01(cameraSide);
    Vec3 offset(Lerp(-shoulderOffset.x, shoulderOffset.x, side), shoulderOffset.y, shoulderOffset.z);
    return p + HeadingOf(r) * offset;
}

Vec3 ThirdPersonFraming::HandPoint(const Vec3& p, const Quat& r) const {
    return ShoulderPoint(p, r) + r * Vec3(0.0f, verticalArmLength, 0.0f);
}

CameraPose ThirdPersonFraming::Pose(const Vec3& p, const Quat& r) const {
    CameraPose pose;
    pose.position = HandPoint(p, r) - (r * vec3::forward) * cameraDistance;
    pose.rotation = Normalize(r);
    return pose;
}

}  // namespace engine
