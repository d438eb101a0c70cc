#pragma once
// Post-processing of a camera's image: on while this component is enabled
// on the camera's object; the profile names the effect stack the renderer
// applies.

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class PostProcessLayer final : public Behaviour {
public:
    std::string profile = "Default";

    bool active() const { return isActiveAndEnabled(); }
};

}  // namespace engine
