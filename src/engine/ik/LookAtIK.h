#pragma once
// Turns the spine and head so the head looks at a target: the spine bones
// share bodyWeight of the turn, the head takes headWeight of what is left.
// clampWeight limits how far round it looks: 0 no limit, 0.5 at most 90
// degrees, 1 not at all.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ik/IKSolver.h"

namespace engine {

class LookAtIK final : public IKSolver {
public:
    LookAtIK() : IKSolver(Order::LookAt) {}

    float weight = 1.0f;
    float bodyWeight = 0.5f;
    float headWeight = 1.0f;
    float clampWeight = 0.5f;
    Vec3 headAxis{0.0f, 0.0f, 1.0f};  // the head bone's looking axis, in its own frame
    Vec3 IKPosition{0.0f};            // looked at when there is no target

    Transform* target() const;
    void SetTarget(Transform* target);
    Transform* head() const;
    void SetHead(Transform* head);
    // From the root of the spine up to the bone below the head.
    void SetSpine(const std::vector<Transform*>& bones);
    std::vector<Transform*> spine() const;

protected:
    void Solve(float deltaTime) override;

private:
    Quat TurnNeeded(Transform& head, const Vec3& point, float limitDegrees) const;

    Handle<GameObject> target_;
    Handle<GameObject> head_;
    std::vector<Handle<GameObject>> spine_;
};

}  // namespace engine
