#include "engine/ik/IKLimb.h"

#include "engine/core/GameObject.h"

namespace engine {

void IKLimb::SetBones(Transform* upper, Transform* lower, Transform* end) {
    upper_.Reset(upper ? upper->gameObject() : nullptr);
    lower_.Reset(lower ? lower->gameObject() : nullptr);
    end_.Reset(end ? end->gameObject() : nullptr);
}

Transform* IKLimb::upper() const { return TransformOf(upper_); }
Transform* IKLimb::lower() const { return TransformOf(lower_); }
Transform* IKLimb::end() const { return TransformOf(end_); }

bool IKLimb::valid() const {
    Transform *u = upper(), *l = lower(), *e = end();
    return u && l && e && u != l && l != e && l->IsChildOf(u) && e->IsChildOf(l);
}

}  // namespace engine
