#pragma once
// Keeps a world canvas (a health bar over a head) above its target and
// turned the way the camera looks, so it faces the screen. Placed after the
// camera rig has moved the camera for the frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ViewPlacement.h"

namespace engine {

class GameObject;
class Slider;

class WorldSpaceBar final : public Behaviour, public IViewPlacement {
public:
    Handle<GameObject> target;  // none leaves the bar where it is
    Vec3 offset{0.0f, 2.0f, 0.0f};
    bool faceCamera = true;

    // The bar's value, on this object or below it.
    Slider* slider() const;

    void PlaceForView(IViewCamera* camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
