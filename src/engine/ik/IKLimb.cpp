#include "engine/ik/IKLimb.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Transform* Bone(const Handle<GameObject>& h) {
    GameObject* o = h.Get();
    return o ? &o->transform() : nullptr;
}
}  // namespace

void IKLimb::SetBones(Transform* upper, Transform* lower, Transform* end) {
    upper_.Reset(upper ? upper->gameObject() : nullptr);
    lower_.Reset(lower ? lower->gameObject() : nullptr);
    end_.Reset(end ? end->gameObject() : nullptr);
}

Transform* IKLimb::upper() const { return Bone(upper_); }
Transform* IKLimb::lower() const { return Bone(lower_); }
Transform* IKLimb::end() const { return Bone(end_); }

bool IKLimb::valid() const {
    Transform *u = upper(), *l = lower(), *e = end();
    return u && l && e && u != l && l != e && l->IsChildOf(u) && e->IsChildOf(l);
}

}  // namespace engine
