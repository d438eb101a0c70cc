#pragma once
// Runs the IK pass in the frame's AfterLateUpdate phase (see IKSolver.h).
// Also answers which bone a collider belongs to, for hit reactions: the
// physics module is not known here, so whoever sets up the world registers
// the lookup (the collider's own object transform).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Collider;
class IKSolver;
class Transform;

class IKSystem final : public System {
public:
    int order() const override { return SystemOrder::kIK; }
    using ColliderBone = std::function<Transform*(Collider&)>;

    explicit IKSystem(World&) {}

    void AfterLateUpdate(World& world, float deltaTime) override;

    void Register(IKSolver* solver);
    void Unregister(IKSolver* solver);

    void SetColliderResolver(ColliderBone resolver) { colliderBone_ = std::move(resolver); }
    bool hasColliderResolver() const { return static_cast<bool>(colliderBone_); }
    Transform* BoneOf(Collider& collider) const;

private:
    struct Entry {
        Handle<IKSolver> solver;
        int order;
        uint64_t seq;
    };
    std::vector<Entry> solvers_;  // by order, then registration
    uint64_t nextSeq_ = 1;
    ColliderBone colliderBone_;
};

}  // namespace engine
