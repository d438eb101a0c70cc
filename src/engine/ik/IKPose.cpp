#include "engine/ik/IKPose.h"

#include "engine/core/GameObject.h"

namespace engine {

void IKPose::Touch(Transform& bone) {
    GameObject* o = bone.gameObject();
    for (const Entry& e : entries_)
        if (e.bone.Get() == o) return;
    Entry e;
    e.bone.Reset(o);
    e.restPosition = bone.localPosition();
    e.restRotation = bone.localRotation();
    entries_.push_back(e);
}

void IKPose::Commit() {
    for (Entry& e : entries_) {
        if (e.committed) continue;
        GameObject* o = e.bone.Get();
        if (!o) continue;
        e.writtenPosition = o->transform().localPosition();
        e.writtenRotation = o->transform().localRotation();
        e.committed = true;
    }
}

void IKPose::Restore() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        GameObject* o = it->bone.Get();
        if (!o || !it->committed) continue;
        Transform& t = o->transform();
        if (t.localPosition() == it->writtenPosition && t.localRotation() == it->writtenRotation) {
            t.SetLocalPosition(it->restPosition);
            t.SetLocalRotation(it->restRotation);
        }
    }
    entries_.clear();
}

}  // namespace engine
