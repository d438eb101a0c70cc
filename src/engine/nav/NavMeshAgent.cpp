/*
 * Forwards requests to the NavigationSystem and reads live state straight from its Detour crowd.
 * crowdIndex_ is the key to that state: a negative value means no crowd agent, so it is tested
 * before each crowd access.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    system_ = &world().GetOrCreateSystem<NavigationSystem>();
    system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // system_ stays set after disabling, hence the separate enabled test.
    return system_ && isActiveAndEnabled() && crowdIndex_ >= 0 && system_->SetDestination(*this, target);
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavMeshAgent::ResetPath() {
    if (system_)
        system_->ResetPath(*this);
    else
        hasDestination_ = false;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    // Does not ask for a crowd index, so an agent without one can still request a placement.
    return system_ && isActiveAndEnabled() && system_->Warp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const { return system_ && crowdIndex_ >= 0; }

bool NavMeshAgent::hasPath() const {
    if (!isOnNavMesh() || !hasDestination_) return false;
    const unsigned char s = system_->crowd_->getAgent(crowdIndex_)->targetState;
    // The waiting states count here and in pathPending(), because the crowd can already follow a
    // partial corridor while the full search runs; REQUESTING counts only as pending.
    return s == DT_CROWDAGENT_TARGET_VALID || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::pathPending() const {
    if (!isOnNavMesh() || !hasDestination_) return false;
    const unsigned char s = system_->crowd_->getAgent(crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }

Vec3 NavMeshAgent::velocity() const {
    if (!isOnNavMesh()) return vec3::zero;
    const float* v = system_->crowd_->getAgent(crowdIndex_)->vel;
    return Vec3(v[0], v[1], v[2]);
}

// Overwrites the crowd's current velocity; its next step steers on from this value, so the effect
// is a push and not a lasting speed.
void NavMeshAgent::SetVelocity(const Vec3& v) {
    if (!isOnNavMesh()) return;
    dtCrowdAgent* ag = system_->crowd_->getEditableAgent(crowdIndex_);
    ag->vel[0] = v.x;
    ag->vel[1] = v.y;
    ag->vel[2] = v.z;
}

}  // namespace engine
