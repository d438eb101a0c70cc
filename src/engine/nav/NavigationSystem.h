#pragma once
// The world's navigation: the current mesh, its crowd (Detour's dtCrowd) and
// the agents in it. world.GetOrCreateSystem<NavigationSystem>().
//
// Navigation phase (see World.h): agents that are enabled but not yet in the
// crowd try to join; objects moved from outside are warped; due re-plans are
// sent; each agent's speed, braking and radius go to the crowd; the crowd
// steps by the frame's deltaTime (not at all while it is 0); agents write
// their objects' positions and rotations. Agents are handled in the order
// they were enabled, so a run repeats exactly.

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSource.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;

class NavigationSystem final : public System {
public:
    int order() const override { return SystemOrder::kNavigation; }
    static constexpr int kMinCapacity = 256;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Re-plan throttle: a new target is followed by sliding the end of the
    // current path; a full search happens when it has drifted from the last
    // searched target by more than max(replanMinDrift, replanDriftFraction ×
    // the agent's distance to it), or the slide is blocked, and then at most
    // once per replanInterval seconds of game time.
    float replanInterval = 0.25f;
    float replanDriftFraction = 0.25f;
    float replanMinDrift = 1.0f;

    // Builds and installs a mesh; false (and the old mesh kept) on failure.
    bool BuildNavMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    // Replaces the mesh; every enabled agent re-joins where it stands and
    // re-plans to its destination.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    void ClearNavMesh();
    const NavMesh* navMesh() const { return mesh_.get(); }

    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask = kNavAllAreas) const;
    bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path, int areaMask = kNavAllAreas) const;
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask = kNavAllAreas) const;
    void SetAreaCost(int area, float cost);

    // Crowd places; grows on its own when full.
    int capacity() const { return capacity_; }
    void SetCapacity(int agents);
    int crowdAgentCount() const;              // agents in the crowd now
    int enabledAgentCount() const { return static_cast<int>(agents_.size()); }

    dtCrowd* detourCrowd() const { return crowd_.get(); }

    void Navigation(World& world, float deltaTime) override;
    void BeforeSceneChange(World& world) override;

private:
    friend class NavMeshAgent;

    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool Join(NavMeshAgent& agent);  // at the object's position, snapped
    void Leave(NavMeshAgent& agent);
    void RebuildCrowd(int capacity);
    bool SetDestination(NavMeshAgent& agent, const Vec3& target);
    void FollowDestination(NavMeshAgent& agent);
    void RequestPath(NavMeshAgent& agent);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    void MakeParams(const NavMeshAgent& agent, const dtCrowdAgent* crowdAgent, dtCrowdAgentParams& params) const;
    void WriteBack(NavMeshAgent& agent, float deltaTime);
    // Moves a crowd agent over the surface to where its object stands,
    // keeping its path; false when something is in the way.
    bool FollowObject(NavMeshAgent& agent);
    void Hold(NavMeshAgent& agent);
    void SpeedFromRootMotion(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent) const;
    uint32_t SnapDestination(const Vec3& target, int areaMask, Vec3& snapped);
    uint8_t FilterSlot(int areaMask);
    void ApplyFilters();

    World& world_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = kMinCapacity;
    std::vector<NavMeshAgent*> agents_;      // enabled agents, in or out of the crowd
    std::vector<int> filterMasks_{kNavAllAreas};  // crowd filter slot -> area mask
    uint64_t meshGeneration_ = 0;

    // A crowd chasing one player asks for the same point many times a frame.
    struct Snap {
        uint64_t frame = UINT64_MAX;
        uint64_t meshGeneration = 0;
        Vec3 target{0.0f};
        int areaMask = 0;
        Vec3 snapped{0.0f};
        uint32_t ref = 0;
    };
    Snap lastSnap_;
};

}  // namespace engine
