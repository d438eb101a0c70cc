/*
 * Keeps bones as object handles and looks them up on every query, so no transform pointer is
 * stored that could dangle.
 */
#include "engine/media/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    out.reserve(bones_.size());
    for (const auto& h : bones_) {
        GameObject* o = h.Get();
        out.push_back(o ? &o->transform() : nullptr);
    }
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    bones_.reserve(bones.size());
    // A null entry becomes an empty handle rather than being skipped, so later bones keep their
    // indices.
    for (Transform* t : bones) bones_.emplace_back(t ? t->gameObject() : nullptr);
}

Transform* SkinnedMeshRenderer::rootBone() const {
    GameObject* o = rootBone_.Get();
    return o ? &o->transform() : nullptr;
}

void SkinnedMeshRenderer::SetRootBone(Transform* bone) { rootBone_.Reset(bone ? bone->gameObject() : nullptr); }

Bounds SkinnedMeshRenderer::bounds() const {
    // Without a live root bone, meshBounds is placed by the renderer's own transform.
    const Transform* frame = rootBone() ? rootBone() : &transform();
    return TransformBounds(frame->localToWorldMatrix(), meshBounds);
}

}  // namespace engine
