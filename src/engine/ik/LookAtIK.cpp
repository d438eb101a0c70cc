#include "engine/ik/LookAtIK.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform* LookAtIK::target() const { return TransformOf(target_); }
void LookAtIK::SetTarget(Transform* t) { target_.Reset(t ? t->gameObject() : nullptr); }
Transform* LookAtIK::head() const { return TransformOf(head_); }
void LookAtIK::SetHead(Transform* t) { head_.Reset(t ? t->gameObject() : nullptr); }

void LookAtIK::SetSpine(const std::vector<Transform*>& bones) {
    spine_.clear();
    for (Transform* t : bones)
        if (t) spine_.emplace_back(t->gameObject());
}

std::vector<Transform*> LookAtIK::spine() const {
    std::vector<Transform*> out;
    for (const auto& h : spine_)
        if (Transform* t = TransformOf(h)) out.push_back(t);
    return out;
}

Quat LookAtIK::TurnNeeded(Transform& head, const Vec3& point, float limit) const {
    Quat turn = FromToRotation(head.rotation() * headAxis, point - head.position());
    float angle = Angle(Identity(), turn);
    if (angle > limit) turn = limit > 0.0f ? Slerp(Identity(), turn, limit / angle) : Identity();
    return turn;
}

void LookAtIK::Solve(float) {
    float w = Clamp01(weight);
    Transform* h = head();
    if (w <= 0.0f || !h) return;
    Vec3 point = target() ? target()->position() : IKPosition;

    // The clamp bounds the whole turn away from the animated look.
    float limit = 180.0f * (1.0f - Clamp01(clampWeight));
    Vec3 animatedLook = h->rotation() * headAxis;

    // The live spine bones, without building a list each frame.
    size_t bones = 0;
    for (const auto& bone : spine_)
        if (TransformOf(bone)) ++bones;
    float body = w * Clamp01(bodyWeight);
    if (bones > 0 && body > 0.0f) {
        // The same world turn on each bone of a chain adds up along it.
        Quat step = Slerp(Identity(), TurnNeeded(*h, point, limit), body / static_cast<float>(bones));
        for (const auto& bone : spine_)
            if (Transform* b = TransformOf(bone)) {
                pose().Touch(*b);
                b->SetRotation(step * b->rotation());
            }
    }
    float headShare = w * Clamp01(headWeight);
    if (headShare > 0.0f) {
        pose().Touch(*h);
        float left = std::max(0.0f, limit - Angle(animatedLook, h->rotation() * headAxis));
        h->SetRotation(Slerp(Identity(), TurnNeeded(*h, point, left), headShare) * h->rotation());
    }
}

}  // namespace engine
