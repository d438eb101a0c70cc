#pragma once
// Drives every animator of a world: in the animation phase of each frame
// (after the navigation step, before LateUpdate) it advances each active and
// enabled animator by the frame's scaled deltaTime, in the order the
// animators were created. Animators register themselves when they awake and
// leave when destroyed; one created during the phase starts next frame.

#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
public:
    int order() const override { return SystemOrder::kAnimation; }
    explicit AnimatorSystem(World& world) {}

    void Animation(World& world, float deltaTime) override;

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    size_t animatorCount() const;

private:
    std::vector<Animator*> animators_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace engine
