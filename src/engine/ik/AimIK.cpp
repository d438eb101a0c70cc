#include "engine/ik/AimIK.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform* AimIK::aimTransform() const { return TransformOf(aimed_); }
void AimIK::SetAimTransform(Transform* t) {
    aimed_.Reset(t ? t->gameObject() : nullptr);
    warnedDetached_ = false;
}
Transform* AimIK::target() const { return TransformOf(target_); }
void AimIK::SetTarget(Transform* t) { target_.Reset(t ? t->gameObject() : nullptr); }
Transform* AimIK::pivot() const { return TransformOf(pivot_); }
void AimIK::SetPivot(Transform* t) {
    pivot_.Reset(t ? t->gameObject() : nullptr);
    warnedDetached_ = false;
}

Vec3 AimIK::TargetPoint() const { return target() ? target()->position() : IKPosition; }

float AimIK::AimError() const {
    Transform* a = aimTransform();
    if (!a) return 0.0f;
    return Angle(a->rotation() * axis, TargetPoint() - a->position());
}

void AimIK::Solve(float) {
    float w = Clamp01(weight);
    Transform* aimed = aimTransform();
    Transform* p = pivot();
    if (w <= 0.0f || !aimed || !p) return;
    if (!aimed->IsChildOf(p)) {
        if (!warnedDetached_) Log::Warning("AimIK on " + name() + ": the aimed transform is not below the pivot");
        warnedDetached_ = true;
        return;
    }
    Vec3 point = TargetPoint();
    Quat animated = p->rotation();
    pose().Touch(*p);
    for (int i = 0; i < std::max(1, iterations); ++i) {
        Vec3 pointing = aimed->rotation() * axis;
        Vec3 wanted = point - aimed->position();
        if (SqrLength(wanted) < 1e-10f) break;  // standing on the target: nothing to aim at
        Quat turn = FromToRotation(pointing, wanted);
        p->SetRotation(turn * p->rotation());
        if (Angle(aimed->rotation() * axis, point - aimed->position()) < tolerance) break;
    }
    if (w < 1.0f) p->SetRotation(Slerp(animated, p->rotation(), w));
}

}  // namespace engine
