#include "engine/ik/FullBodyIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void FullBodyIK::Solve(float) {
    if (weight <= 0.0f) return;
    SolveLimb(leftArm, leftHandEffector);
    SolveLimb(rightArm, rightHandEffector);
}

void FullBodyIK::SolveLimb(IKLimb& limb, const IKEffector& effector) {
    float w = Clamp01(weight);
    float wp = Clamp01(effector.positionWeight) * w;
    float wr = Clamp01(effector.rotationWeight) * w;
    if ((wp <= 0.0f && wr <= 0.0f) || !limb.valid()) return;
    Transform& upper = *limb.upper();
    Transform& lower = *limb.lower();
    Transform& end = *limb.end();

    if (wp > 0.0f) {
        Vec3 a = upper.position(), b = lower.position(), c = end.position();
        Vec3 goal = Lerp(c, effector.TargetPosition(), wp);
        float lab = Distance(a, b), lbc = Distance(b, c);
        Vec3 toGoal = goal - a;
        float reach = Length(toGoal);
        if (lab > kEpsilon && lbc > kEpsilon && reach > kEpsilon) {
            float dist = Clamp(reach, std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
            Vec3 dir = toGoal / reach;
            // The elbow stays on the side it is bent to now.
            Vec3 side = ProjectOnPlane(b - a, dir);
            if (SqrLength(side) < 1e-8f) side = Cross(upper.rotation() * limb.bendNormal, dir);
            if (SqrLength(side) < 1e-8f) side = Cross(std::fabs(dir.y) < 0.9f ? vec3::up : vec3::right, dir);
            side = Normalized(side);
            float cosA = Clamp((lab * lab + dist * dist - lbc * lbc) / (2.0f * lab * dist), -1.0f, 1.0f);
            float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
            Vec3 elbow = a + dir * (lab * cosA) + side * (lab * sinA);

            pose().Touch(upper);
            upper.SetRotation(FromToRotation(b - a, elbow - a) * upper.rotation());
            pose().Touch(lower);
            Vec3 nb = lower.position(), nc = end.position();
            lower.SetRotation(FromToRotation(nc - nb, a + dir * dist - nb) * lower.rotation());
        }
    }
    if (wr > 0.0f) {
        // Without rotation weight the hand keeps its pose on the forearm.
        pose().Touch(end);
        end.SetRotation(Slerp(end.rotation(), effector.TargetRotation(), wr));
    }
}

}  // namespace engine
