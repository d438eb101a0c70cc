#pragma once
// How the renderer outlines an object's meshes: a front outline drawn over
// the object and a back outline seen through what hides it, each with its own
// switch and colour. Disabling the component hides both.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Outline final : public Behaviour {
public:
    struct Setting {
        bool enabled = false;
        Color color = Color::White();
    };

    Setting front{true, Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)};  // yellow
    Setting back;
    float width = 2.0f;  // pixels

    // What the renderer draws now.
    bool DrawsFront() const { return isActiveAndEnabled() && front.enabled; }
    bool DrawsBack() const { return isActiveAndEnabled() && back.enabled; }
};

}  // namespace engine
