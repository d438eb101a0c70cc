#pragma once
// The marker object of one path point. While highlighted it glows, shows its
// target indicators and has the player's arrow point at it; when the player
// comes within wake-up range it switches itself off and sets the area's
// zombies moving, once per highlighting.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quellmarch::Controllers {

class LevelController;

class GamePathObject final : public engine::Behaviour {
public:
    static constexpr float kWakeUpRadius = 18.0f;

    engine::Handle<engine::GameObject> highlightAreaEffect;  // authored child, inactive at first
    engine::Handle<LevelController> levelController;         // found when the component starts

    void SetHighlighted(bool on);
    bool IsHighlighted() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Quellmarch::Controllers
