#pragma once
// Third-person framing of a follow camera: where the camera sits relative to
// the followed target.
//
// With the target at position P and rotation R (yaw and pitch; its heading H
// is R's yaw alone):
//   shoulder = P + H * (lerp(-offset.x, offset.x, cameraSide), offset.y, offset.z)
//   hand     = shoulder + R * (0, verticalArmLength, 0)
//   camera   = hand - R * forward * cameraDistance, looking along R.
// So the camera side swings the shoulder from left (0) to right (1), and the
// arm pitches with the target while the shoulder keeps level.

#include "engine/core/Math.h"

namespace engine {

struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ThirdPersonFraming {
    float cameraDistance = 2.0f;
    Vec3 shoulderOffset{0.5f, -0.4f, 0.0f};
    float verticalArmLength = 0.4f;
    float cameraSide = 1.0f;  // 0 left shoulder, 1 right shoulder
    // Seconds to close 99% of a lag in the target's heading frame (x right,
    // y up, z forward); 0 follows exactly, which tests and aiming rely on.
    Vec3 damping{0.0f};
    float cameraRadius = 0.2f;  // for the obstruction probe

    Vec3 ShoulderPoint(const Vec3& targetPosition, const Quat& targetRotation) const;
    Vec3 HandPoint(const Vec3& targetPosition, const Quat& targetRotation) const;
    CameraPose Pose(const Vec3& targetPosition, const Quat& targetRotation) const;
};

// The yaw of a rotation alone, about world up.
Quat HeadingOf(const Quat& rotation);

}  // namespace engine
