#pragma once
// Put next to a FollowCamera: adds the sum of the camera impulses heard at
// the camera's position to the camera's final position.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CameraImpulseListener final : public Behaviour {
public:
    float gain = 1.0f;
    uint32_t channelMask = 0xFFFFFFFFu;
    bool use2DDistance = false;  // ignore height when measuring the distance

    // The displacement heard at a point now; what the rig adds.
    Vec3 Displacement(const Vec3& listenerPosition) const;
};

}  // namespace engine
