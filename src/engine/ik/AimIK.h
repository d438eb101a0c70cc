#pragma once
// Turns a pivot bone (a spine bone, a shoulder) so that an aimed transform
// below it (a muzzle, a bullet spawn point) points its axis at a target.
// weight blends from the animated pose (0) to the full aim (1).

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ik/IKSolver.h"

namespace engine {

class AimIK final : public IKSolver {
public:
    AimIK() : IKSolver(Order::Aim) {}

    float weight = 1.0f;
    Vec3 axis{0.0f, 0.0f, 1.0f};  // the aimed transform's pointing axis, in its own frame
    Vec3 IKPosition{0.0f};        // aimed at when there is no target
    int iterations = 4;           // the aimed point moves as the pivot turns
    float tolerance = 0.01f;      // degrees; stop iterating below this

    Transform* aimTransform() const;
    void SetAimTransform(Transform* aimed);
    Transform* target() const;
    void SetTarget(Transform* target);
    Transform* pivot() const;
    void SetPivot(Transform* pivot);

    // Degrees between the aimed axis and the direction to the target now.
    float AimError() const;

protected:
    void Solve(float deltaTime) override;

private:
    Vec3 TargetPoint() const;

    Handle<GameObject> aimed_;
    Handle<GameObject> target_;
    Handle<GameObject> pivot_;
    bool warnedDetached_ = false;
};

}  // namespace engine
