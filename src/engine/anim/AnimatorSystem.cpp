/*
 * Advances the registered animators in registration order. During the loop existing entries keep
 * their positions: Register only appends, and Unregister blanks an entry with nullptr where it
 * would otherwise erase it. Animation removes the blanks once the loop has ended.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Animation(World& world, float deltaTime) {
    if (deltaTime <= 0.0f) return;  // time scale 0: every pose holds
    updating_ = true;
    // Those registered during the phase wait for the next frame.
    const size_t count = animators_.size();
    // Goes by index because Register may be called from within Advance, and a push_back that
    // reallocates would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->Advance(deltaTime);
    }
    updating_ = false;
    if (holes_) {
        holes_ = false;
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    }
}

void AnimatorSystem::Register(Animator* animator) {
    if (!animator) return;
    if (std::find(animators_.begin(), animators_.end(), animator) != animators_.end()) return;
    animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;  // a callback destroyed it mid-phase (a scene change)
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimatorSystem::animatorCount() const {
    // Blanked entries are not counted, so the number is right even in mid-phase.
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
