#include "engine/ik/HitReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ik/IKSystem.h"

namespace engine {

bool HitReaction::Hit(Collider* collider, const Vec3& force, const Vec3& point) {
    if (!collider) return false;
    IKSystem* ik = world().GetSystem<IKSystem>();
    if (!ik || !ik->hasColliderResolver()) {
        if (!warnedNoResolver_) Log::Warning("HitReaction on " + name() + ": no collider resolver is set; hit ignored");
        warnedNoResolver_ = true;
        return false;
    }
    return Hit(ik->BoneOf(*collider), force, point);
}

bool HitReaction::Hit(Transform* bone, const Vec3& force, const Vec3& point) {
    if (!bone || !isActiveAndEnabled()) return false;
    Transform& body = transform();
    if (bone == &body || !bone->IsChildOf(&body)) return false;
    float magnitude = Length(force);
    if (!(magnitude > kEpsilon) || !std::isfinite(magnitude)) return false;

    ActiveHit h;
    Vec3 lever = point - bone->position();
    h.axis = Normalized(Cross(lever, force));
    if (SqrLength(h.axis) == 0.0f) h.axis = Normalized(Cross(vec3::up, force));
    h.angle = SqrLength(h.axis) == 0.0f ? 0.0f : std::min(maxAngle, magnitude * degreesPerForce);
    h.offset = ClampMagnitude(force * offsetPerForce, std::max(0.0f, maxOffset));
    Transform* t = bone;
    for (int i = 0; t && t != &body && i <= std::max(0, parentCount); ++i, t = t->parent())
        h.chain.emplace_back(t->gameObject());
    hits_.push_back(std::move(h));
    return true;
}

float HitReaction::Envelope(float t) const {
    float end = std::max(duration, 0.0f);
    if (t <= 0.0f || t >= end) return 0.0f;
    float rise = Clamp(riseTime, 0.0f, end);
    if (t < rise) return t / rise;
    float x = (t - rise) / (end - rise);
    float s = x * x * (3.0f - 2.0f * x);
    return 1.0f - s;
}

void HitReaction::Solve(float deltaTime) {
    if (hits_.empty()) return;
    for (ActiveHit& h : hits_) h.elapsed += std::max(0.0f, deltaTime);
    hits_.erase(std::remove_if(hits_.begin(), hits_.end(), [&](const ActiveHit& h) { return h.elapsed >= duration; }),
                hits_.end());
    for (const ActiveHit& h : hits_) {
        float e = Envelope(h.elapsed);
        if (e == 0.0f) continue;
        float share = 1.0f;
        for (size_t i = 0; i < h.chain.size(); ++i, share *= parentFalloff) {
            GameObject* o = h.chain[i].Get();
            if (!o) break;
            Transform& b = o->transform();
            pose().Touch(b);
            if (h.angle > 0.0f) b.SetRotation(AngleAxis(h.angle * e * share, h.axis) * b.rotation());
            if (i == 0 && h.offset != vec3::zero) b.SetPosition(b.position() + h.offset * e);
        }
    }
}

}  // namespace engine
