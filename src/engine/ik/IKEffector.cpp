#include "engine/ik/IKEffector.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* IKEffector::target() const {
    GameObject* o = target_.Get();
    return o ? &o->transform() : nullptr;
}

void IKEffector::SetTarget(Transform* t) { target_.Reset(t ? t->gameObject() : nullptr); }

Vec3 IKEffector::TargetPosition() const { return target() ? target()->position() : position; }

Quat IKEffector::TargetRotation() const { return target() ? target()->rotation() : rotation; }

}  // namespace engine
