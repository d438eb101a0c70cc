#pragma once
// Puts the hands on their effector targets: each arm is solved as a two-bone
// chain towards the effector's position (by its position weight), then the
// hand turns towards the effector's rotation (by its rotation weight).
// Solved after the look-at and aim solvers, so hands follow a weapon the
// aim has turned.

#include "engine/ik/IKEffector.h"
#include "engine/ik/IKLimb.h"
#include "engine/ik/IKSolver.h"

namespace engine {

class FullBodyIK final : public IKSolver {
public:
    FullBodyIK() : IKSolver(Order::FullBody) {}

    float weight = 1.0f;  // scales every effector
    IKLimb leftArm;
    IKLimb rightArm;
    IKEffector leftHandEffector;
    IKEffector rightHandEffector;

protected:
    void Solve(float deltaTime) override;

private:
    void SolveLimb(IKLimb& limb, const IKEffector& effector);
};

}  // namespace engine
