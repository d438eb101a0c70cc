#pragma once
// Where a limb's end (a hand) should be: a target object, or a position and
// rotation when there is none, and how much of each to reach (0 to 1).

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

struct IKEffector {
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    Vec3 position{0.0f};                        // used without a target
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};      // used without a target

    Transform* target() const;
    void SetTarget(Transform* target);
    Vec3 TargetPosition() const;
    Quat TargetRotation() const;

private:
    Handle<GameObject> target_;
};

}  // namespace engine
