#include "engine/ik/IKSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/ik/IKSolver.h"

namespace engine {

void IKSystem::Register(IKSolver* solver) {
    Unregister(solver);
    Entry e{Handle<IKSolver>(solver), solver->order_, nextSeq_++};
    auto at = std::upper_bound(solvers_.begin(), solvers_.end(), e, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    solvers_.insert(at, e);
}

void IKSystem::Unregister(IKSolver* solver) {
    solvers_.erase(std::remove_if(solvers_.begin(), solvers_.end(),
                                  [&](const Entry& e) { return !e.solver || e.solver.Get() == solver; }),
                   solvers_.end());
}

Transform* IKSystem::BoneOf(Collider& collider) const { return colliderBone_ ? colliderBone_(collider) : nullptr; }

void IKSystem::AfterLateUpdate(World&, float deltaTime) {
    // Newest changes first, so bones several solvers share unwind in order.
    for (auto it = solvers_.rbegin(); it != solvers_.rend(); ++it)
        if (IKSolver* s = it->solver.Get()) s->pose_.Restore();
    // Copied: a solve may add or remove solvers.
    std::vector<Handle<IKSolver>> order;
    order.reserve(solvers_.size());
    for (const Entry& e : solvers_) order.push_back(e.solver);
    for (const auto& h : order) {
        IKSolver* s = h.Get();
        if (!s || !s->isActiveAndEnabled() || s->destroying()) continue;
        GuardedCall([&] { return HookContext(s->name(), "Solve"); }, [&] { s->Solve(deltaTime); });
        s->pose_.Commit();
    }
}

}  // namespace engine
