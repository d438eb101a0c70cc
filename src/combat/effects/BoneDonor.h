#pragma once
// Moves the skinned meshes of separately authored rigs onto a target
// skeleton, so they deform with its bones, then removes the donor rigs and
// itself. Sits on an object of its own, since that object goes at the end.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace Quellmarch {

class BoneDonor final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> m_TargetRig;                // authored: root of the target skeleton
    std::vector<engine::Handle<engine::GameObject>> m_DonorRigs;  // authored: roots of the donor rigs

    // Working values while the meshes move; cleared afterwards.
    engine::Handle<engine::SkinnedMeshRenderer> donorRenderer;
    std::vector<engine::Transform*> donorBones;
    engine::Handle<engine::SkinnedMeshRenderer> targetRenderer;
    std::vector<engine::Transform*> targetBones;

protected:
    void Start() override;

private:
    // False when the target has nothing to bind to.
    bool Transplant(engine::GameObject& target, engine::GameObject& donor);
};

}  // namespace Quellmarch
