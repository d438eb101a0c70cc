#pragma once
// A light the renderer shades with. Directional lights shine along the
// object's forward axis; point and spot lights reach `range` metres.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    float intensity = 1.0f;
    Color color = Color::White();
    float range = 10.0f;
    float spotAngle = 30.0f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;

    // What reaches the scene: nothing while the light is off.
    float EffectiveIntensity() const { return isActiveAndEnabled() && intensity > 0.0f ? intensity : 0.0f; }
};

}  // namespace engine
