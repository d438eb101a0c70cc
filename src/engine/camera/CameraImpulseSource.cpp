/*
 * Turns the impulse calls into one form, a position and a velocity, and hands it with the
 * definition to the world's camera rig.
 */
#include "engine/camera/CameraImpulseSource.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/World.h"

namespace engine {

void CameraImpulseSource::GenerateImpulse() { GenerateImpulse(defaultVelocity); }

void CameraImpulseSource::GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }

void CameraImpulseSource::GenerateImpulse(const Vec3& velocity) { GenerateImpulseAt(transform().position(), velocity); }

void CameraImpulseSource::GenerateImpulseAt(const Vec3& position, const Vec3& velocity) {
    // Creates the rig if needed, so an impulse can be raised before any follow camera exists.
    world().GetOrCreateSystem<CameraRigSystem>().AddImpulse(definition, position, velocity);
}

}  // namespace engine
