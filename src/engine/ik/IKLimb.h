#pragma once
// A two-bone limb: upper arm, forearm and hand (or thigh, shin and foot),
// each a child of the one before.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

struct IKLimb {
    // The plane the limb bends in when it is held straight, in the upper
    // bone's own frame; a bent limb keeps its own plane.
    Vec3 bendNormal{0.0f, 1.0f, 0.0f};

    void SetBones(Transform* upper, Transform* lower, Transform* end);
    Transform* upper() const;
    Transform* lower() const;
    Transform* end() const;
    bool valid() const;  // all three set and chained

private:
    Handle<GameObject> upper_, lower_, end_;
};

}  // namespace engine
