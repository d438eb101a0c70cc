#pragma once
// Base of the inverse-kinematics components. The IKSystem solves every
// active one once a frame, after late updates and before the camera rig,
// in a fixed order: look-at, aim, full body, hit reaction. Before solving,
// it puts back the bones each solver changed in the previous pass (unless
// something else, such as the animator, has set them since), so a disabled
// solver leaves the animated pose and weights blend from it every frame.

#include "engine/core/Behaviour.h"
#include "engine/ik/IKPose.h"

namespace engine {

class IKSolver : public Behaviour {
public:
    enum Order { LookAt = 0, Aim = 1, FullBody = 2, HitReaction = 3 };

protected:
    explicit IKSolver(int order) : order_(order) {}

    // Called by the IKSystem for active solvers; change bones only after
    // pose().Touch on them.
    virtual void Solve(float deltaTime) = 0;
    IKPose& pose() { return pose_; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class IKSystem;
    IKPose pose_;
    int order_;
};

}  // namespace engine
