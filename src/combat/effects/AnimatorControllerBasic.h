#pragma once
// A keyboard-and-mouse driver for an animated character on a capsule mover,
// for trying out the zombie animations: walking speed, turning, grounding,
// attack, hit and death.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"

class AnimatorControllerBasic final : public engine::Behaviour {
public:
    static constexpr float kSprintSpeed = 3.0f;
    static constexpr float kWalkSpeed = 1.0f;
    static constexpr float kEase = 0.1f;          // share of the remaining way per frame
    static constexpr float kPushDown = -0.1f;     // per frame, not per second: keeps it grounded

    engine::Handle<engine::Animator> animator;           // run time: on this object
    engine::Handle<engine::CharacterController> mover;   // run time: on this object

protected:
    void Start() override;
    void Update() override;
};
