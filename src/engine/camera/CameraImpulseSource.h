#pragma once
// Raises camera impulses (shakes) from where its object is. Follow cameras
// with a CameraImpulseListener feel them, fading with distance.

#include "engine/camera/ImpulseDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CameraImpulseSource final : public Behaviour {
public:
    ImpulseDefinition definition;
    Vec3 defaultVelocity{0.0f, -1.0f, 0.0f};

    void GenerateImpulse();                        // defaultVelocity
    void GenerateImpulse(float force);             // defaultVelocity × force
    void GenerateImpulse(const Vec3& velocity);
    void GenerateImpulseAt(const Vec3& position, const Vec3& velocity);
};

}  // namespace engine
