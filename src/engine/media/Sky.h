#pragma once
// The sky: a day-sky material, a time of day in hours, and a switch that
// lets the sky update the scene's lighting. While the switch is on, any
// change of material, material property or time of day is taken into the
// lighting at the end of the frame (lightingRevision counts the updates the
// renderer must follow); changes made while it is off wait until it is on.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/media/Material.h"

namespace engine {

class Sky final : public Behaviour {
public:
    MaterialRef skyMaterial;
    float timeOfDay = 12.0f;  // hours, kept in [0, 24)
    float timeSpeed = 0.0f;   // hours per second of game time; 0 holds the hour
    bool updateLighting = true;

    uint64_t lightingRevision() const { return lightingRevision_; }
    // Game-time step from the MediaSystem.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const Material* appliedMaterial_ = nullptr;
    uint64_t appliedMaterialRevision_ = 0;
    float appliedTime_ = -1.0f;
    uint64_t lightingRevision_ = 0;
};

}  // namespace engine
