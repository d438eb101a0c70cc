#include "combat/effects/BoneDonor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quellmarch {

void BoneDonor::Start() {
    engine::GameObject* target = m_TargetRig.Get();
    bool moved = target != nullptr;
    if (!target) {
        engine::Log::Error("BoneDonor on \"" + gameObject()->name() + "\": m_TargetRig is not set; donor rigs kept");
    } else {
        for (const auto& rig : m_DonorRigs)
            if (engine::GameObject* donor = rig.Get()) moved = Transplant(*target, *donor) && moved;
    }
    donorRenderer.Reset();
    targetRenderer.Reset();
    donorBones.clear();
    targetBones.clear();
    // Donor rigs whose meshes could not move stay, so nothing authored vanishes.
    if (moved)
        for (const auto& rig : m_DonorRigs)
            if (engine::GameObject* donor = rig.Get()) world().Destroy(donor);
    world().Destroy(gameObject());
}

bool BoneDonor::Transplant(engine::GameObject& target, engine::GameObject& donor) {
    engine::Transform& targetRig = target.transform();
    donor.transform().SetPositionAndRotation(targetRig.position(), targetRig.rotation());
    for (engine::SkinnedMeshRenderer* renderer : donor.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        donorRenderer = renderer;
        donorBones = renderer->bones();
        engine::SkinnedMeshRenderer* onTarget = target.GetComponentInChildren<engine::SkinnedMeshRenderer>();
        if (!onTarget) {
            engine::Log::Error("BoneDonor on \"" + gameObject()->name() + "\": no skinned mesh under m_TargetRig \"" +
                               target.name() + "\"; donor rig \"" + donor.name() + "\" kept");
            return false;
        }
        targetRenderer = onTarget;
        targetBones = onTarget->bones();
        for (engine::Transform*& bone : donorBones) {
            if (!bone) continue;
            const std::string name = bone->gameObject()->name();
            // The last bone of an equal name wins.
            for (engine::Transform* candidate : targetBones)
                if (candidate && candidate->gameObject()->name() == name) bone = candidate;
        }
        renderer->SetBones(donorBones);
        renderer->transform().SetParent(&targetRig, true);
        renderer->SetRootBone(onTarget->rootBone());
    }
    return true;
}

}  // namespace Quellmarch
