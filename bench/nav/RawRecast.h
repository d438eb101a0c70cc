#pragma once
// Raw Recast/Detour doing what the engine's navigation does, written the way
// the library's own samples use it: the yardstick for the benchmarks.

#include <array>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSource.h"

class dtNavMesh;
class dtCrowd;

namespace navbench {

// One tile after another on this thread; volumes marked on the compact heightfield.
dtNavMesh* RawBuild(const engine::NavMeshSource& source, const engine::NavMeshBuildSettings& settings);

// A dtCrowd whose agents chase one target with the same re-plan throttle as
// the engine's (slide the path end, search again when the target drifted).
class RawChase {
public:
    RawChase(const engine::NavMesh& mesh, const std::vector<engine::Vec3>& starts, float radius = 0.5f);
    ~RawChase();
    void Step(const engine::Vec3& target, float dt);
    // Agents flagged here stand still and keep their paths, as the engine's
    // held agents do; the others chase.
    void SetHeld(size_t agent, bool held);
    size_t size() const { return agents_.size(); }
    const std::vector<float>& positions() const { return positions_; }
    int searches() const { return searches_; }

private:
    struct Agent {
        int index = -1;
        float planned[3] = {0, 0, 0};
        double lastPlan = -1e9;
        bool pending = false;
        bool held = false;
    };
    void Params(const Agent& a);
    void Request(Agent& a, unsigned ref, const float* pos);

    const engine::NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Agent> agents_;
    std::vector<float> positions_;
    std::vector<std::array<float, 3>> heldAt_;
    double time_ = 0.0;
    int searches_ = 0;
};

}  // namespace navbench
