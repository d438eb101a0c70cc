/*
 * Asks the camera rig for the impulses heard at a point and scales their sum by the gain; without
 * a rig the displacement is zero.
 */
#include "engine/camera/CameraImpulseListener.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/World.h"

namespace engine {

Vec3 CameraImpulseListener::Displacement(const Vec3& listenerPosition) const {
    CameraRigSystem* rig = world().GetSystem<CameraRigSystem>();
    if (!rig) return vec3::zero;
    return rig->ImpulseAt(listenerPosition, channelMask, use2DDistance) * gain;
}

}  // namespace engine
