#include "engine/ik/IKSolver.h"

#include "engine/core/World.h"
#include "engine/ik/IKSystem.h"

namespace engine {

void IKSolver::Awake() { world().GetOrCreateSystem<IKSystem>().Register(this); }

void IKSolver::OnDestroy() {
    pose_.Restore();
    if (IKSystem* s = world().GetSystem<IKSystem>()) s->Unregister(this);
}

}  // namespace engine
