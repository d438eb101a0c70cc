#pragma once
// Draws a mesh deformed by a skeleton: the shared mesh by id, its bone list
// (index i of the mesh's weights moves with bones[i]) and the root bone its
// bounds are measured from. A bone that has been destroyed reads as none
// and keeps its index.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/media/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    std::string sharedMesh;
    Bounds meshBounds{Vec3(0.0f), Vec3(1.0f, 1.0f, 1.0f)};  // around the root bone
    bool updateWhenOffscreen = false;

    std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    Transform* rootBone() const;
    void SetRootBone(Transform* bone);

    Bounds localBounds() const override { return meshBounds; }
    Bounds bounds() const override;

private:
    std::vector<Handle<GameObject>> bones_;
    Handle<GameObject> rootBone_;
};

}  // namespace engine
