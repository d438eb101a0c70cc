/*
 * Drives an animator and a capsule mover straight from keyboard and mouse. Start looks up both
 * components, and Update reads the input each frame, pushes the mover down, eases the speeds and
 * then fires triggers for the buttons pressed. Either component may be absent: the mover is still
 * pushed without an animator, and the animator still runs without a mover.
 */
#include "combat/effects/AnimatorControllerBasic.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/InputState.h"

void AnimatorControllerBasic::Start() {
    animator = GetComponent<engine::Animator>();
    mover = GetComponent<engine::CharacterController>();
    if (!animator || !mover)
        engine::Log::Warning("AnimatorControllerBasic on \"" + gameObject()->name() + "\": missing " +
                             (animator ? "capsule mover" : "animator") + "; that part is skipped");
}

void AnimatorControllerBasic::Update() {
    const engine::InputState& input = engine::InputState::Get(world());
    const float vertical = input.GetAxis("Vertical");
    const bool sprint = input.GetKey(engine::KeyCode::LeftShift);
    const float horizontal = input.GetAxis("Horizontal");

    engine::CharacterController* m = mover.Get();
    if (m) m->Move(engine::Vec3(0.0f, kPushDown, 0.0f));
    engine::Animator* a = animator.Get();
    if (!a) return;

    // With vertical at 1 and shift held the target is 3, so a speed starting at 0 becomes 0.3
    // after one frame and 0.57 after the next.
    const float targetSpeed = vertical * (sprint ? kSprintSpeed : kWalkSpeed);
    const float speed = a->GetFloat("speed");
    a->SetFloat("speed", speed + (targetSpeed - speed) * kEase);
    const float angular = a->GetFloat("angularspeed");
    // The horizontal axis is itself the target here, with no speed factor.
    a->SetFloat("angularspeed", angular + (horizontal - angular) * kEase);
    // Without a mover the character counts as not grounded.
    a->SetBool("ground", m && m->isGrounded());

    // Variety only: which attack and hit poses play.
    engine::Random& random = world().cosmeticRandom();
    // The random values are drawn only on a press, so idle frames take nothing from the shared
    // cosmetic stream.
    if (input.GetMouseButtonDown(0)) {
        a->SetTrigger("attack");
        a->SetFloat("strength", random.Range(0.0f, 1.0f));
        a->SetFloat("height", random.Range(0.0f, 1.5f));
        a->SetFloat("bodyside(LeftToRight)", random.Range(0.0f, 1.0f));
    }
    if (input.GetMouseButtonDown(1)) {
        a->SetTrigger("damage");
        a->SetFloat("damageX", random.Range(-0.5f, 0.5f));
        a->SetFloat("damageZ", random.Range(-0.5f, 0.5f));
    }
    if (input.GetKeyDown(engine::KeyCode::Space)) {
        a->SetTrigger("death");
        a->SetTrigger("back");
    }
}
