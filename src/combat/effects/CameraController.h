#pragma once
// A simple third-person camera: orbits a point above its target horizontally
// with the mouse and stops short of walls.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CameraController final : public engine::Behaviour {
public:
    static constexpr float kProbeRadius = 0.2f;  // keeps the near plane out of walls

    engine::Handle<engine::GameObject> Target;  // authored: the object followed
    float Height = 1.0f;                        // of the orbited point above the target
    float MaxDistance = 3.0f;                   // from that point when nothing is in the way
    float yaw = 0.0f;                           // run time: orbit angle, degrees

protected:
    void LateUpdate() override;  // after everything that moves the target
};
