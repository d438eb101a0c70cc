#pragma once
// A short procedural flinch: a hit bends the struck bone, and a few of its
// parents less and less, about the axis the force would turn it, and nudges
// the struck bone along the force. The offset rises within riseTime and dies
// away by duration (game time), then the animated pose is left as it was.
// Hits overlap; each runs its own course.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ik/IKSolver.h"

namespace engine {

class Collider;

class HitReaction final : public IKSolver {
public:
    HitReaction() : IKSolver(Order::HitReaction) {}

    float duration = 0.35f;        // seconds until the offset is gone
    float riseTime = 0.05f;        // seconds to the full offset
    float degreesPerForce = 0.5f;  // bend per unit of force
    float maxAngle = 30.0f;        // degrees, at the struck bone
    int parentCount = 2;           // parents bent too, below this component's object
    float parentFalloff = 0.5f;    // each parent bends this much of the one below
    float offsetPerForce = 0.001f; // metres per unit of force, struck bone only
    float maxOffset = 0.05f;

    // The struck bone is the collider's object, as the world's IKSystem
    // resolver reports it. False when nothing reacts (no resolver, a bone
    // that is not part of this body, no force).
    bool Hit(Collider* collider, const Vec3& force, const Vec3& point);
    bool Hit(Transform* bone, const Vec3& force, const Vec3& point);

    int activeHitCount() const { return static_cast<int>(hits_.size()); }
    // Share of a hit's full offset at t seconds after it: 0 at 0, 1 at
    // riseTime, 0 again from duration on.
    float Envelope(float t) const;

protected:
    void Solve(float deltaTime) override;

private:
    struct ActiveHit {
        std::vector<Handle<GameObject>> chain;  // struck bone first
        Vec3 axis;
        float angle;
        Vec3 offset;
        float elapsed = 0.0f;
    };
    std::vector<ActiveHit> hits_;
    bool warnedNoResolver_ = false;
};

}  // namespace engine
