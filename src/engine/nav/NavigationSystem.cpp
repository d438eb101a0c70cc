/*
 * Walks agents over a navigation mesh by mirroring each enabled one into a Detour crowd and
 * copying the simulated positions back to their objects. An agent's crowdIndex_ ties the two sides
 * together and is -1 while the agent is outside the crowd. Each Navigation call takes in moves
 * made from outside, re-plans, pushes parameters, steps the crowd and then writes back, in that
 * order. The crowd points into the mesh, so it is released first and set up last, and Join puts
 * the agents back after either is replaced. Searches are kept rare by sliding path ends and by
 * sharing the last snapped destination.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/RootMotion.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

constexpr float kSameTarget = 0.01f;      // closer than this, a destination is the one already followed
constexpr float kSlideTolerance = 0.1f;   // a slid path end this far from the target counts as blocked
constexpr float kArrived = 0.02f;         // path distance at which an agent with no stopping distance holds
// Smaller gaps between an object and its crowd agent count as rounding, not as a move.
constexpr float kMovedFromOutside = 1e-3f;
// Below this horizontal speed an agent keeps its facing, since the direction of a tiny velocity is
// mostly noise.
constexpr float kTurnMinSpeed = 0.1f;
// Sizes the stack buffer in RemainingDistance, at three floats a corner.
constexpr int kMaxStraightPath = 256;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec3 ToVec3(const float* v) { return Vec3(v[0], v[1], v[2]); }

// Path length through the crowd's look-ahead corners, the last one being the
// current end of the corridor when it is the end of the path.
float CornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) {
    reachesEnd = false;
    // reachesEnd stays false here, so MakeParams does not take the 0 for an arrival.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    if (ag.ncorners == 0) {
        reachesEnd = true;  // the corridor pruned its last corner: the agent stands at the end
        return dtVdist(ag.npos, ag.corridor.getTarget());
    }
    float d = 0.0f;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        const float* c = &ag.cornerVerts[i * 3];
        // The corners date from the last crowd step, but FollowDestination may have slid the
        // corridor's end since then, so the end corner is read from the corridor instead.
        const bool end = i == ag.ncorners - 1 && (ag.cornerFlags[i] & DT_STRAIGHTPATH_END);
        if (end) {
            c = ag.corridor.getTarget();
            reachesEnd = true;
        }
        d += dtVdist(prev, c);
        prev = c;
    }
    return d;
}

void SetAvoidance(dtCrowd& crowd) {
    // Low, medium, good and high quality sampling.
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // Starting from the slot's present values leaves all but the velocity bias and the
        // sampling density as Detour set them.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

// Detour allocates the crowd through its own allocator, so it has to be freed there and not with
// delete.
void NavigationSystem::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() {
    // The agents are not owned here; this leaves none of them pointing at a system that is gone.
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->crowdIndex_ = -1;
    }
    crowd_.reset();
    mesh_.reset();
}

// ---------------------------------------------------------------- mesh

bool NavigationSystem::BuildNavMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(source, settings);
    if (!mesh) return false;
    SetNavMesh(std::move(mesh));
    return true;
}

void NavigationSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    // The old indices belong to the crowd about to go. With a null mesh nobody rejoins, yet the
    // agents stay registered and keep their destinations for the next mesh.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();  // before the mesh it points into
    mesh_ = std::move(mesh);
    // Makes the cached snap in SnapDestination stale, since its polygon reference belongs to the
    // old mesh.
    meshGeneration_++;
    if (mesh_) RebuildCrowd(capacity_);
}

void NavigationSystem::ClearNavMesh() { SetNavMesh(nullptr); }

void NavigationSystem::BeforeSceneChange(World&) { ClearNavMesh(); }

bool NavigationSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    return mesh_ && mesh_->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavigationSystem::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path, int areaMask) const {
    path = NavMeshPath{};
    return mesh_ && mesh_->CalculatePath(source, target, path, areaMask);
}

bool NavigationSystem::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    // Without a mesh the ray counts as blocked at its start, so a caller does not take missing
    // data for a clear line.
    if (!mesh_) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return mesh_->Raycast(source, target, hit, areaMask);
}

void NavigationSystem::SetAreaCost(int area, float cost) {
    if (!mesh_) return;
    mesh_->SetAreaCost(area, cost);
    // The crowd's filters are filled separately from the mesh, so they must be refilled to pick up
    // the new cost.
    ApplyFilters();
}

// ---------------------------------------------------------------- crowd

void NavigationSystem::SetCapacity(int agents) {
    // Never fewer places than registered agents: asking for 10 while 300 are registered gives 300,
    // and with none registered it gives kMinCapacity.
    int wanted = std::max({agents, kMinCapacity, static_cast<int>(agents_.size())});
    if (wanted == capacity_) return;
    capacity_ = wanted;
    if (crowd_) RebuildCrowd(capacity_);
}

int NavigationSystem::crowdAgentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavigationSystem::RebuildCrowd(int capacity) {
    // Join returns early for an index of 0 or more, so a stale one would keep its agent out of the
    // new crowd.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    if (!mesh_) return;
    capacity_ = std::max({capacity, kMinCapacity, static_cast<int>(agents_.size())});
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, mesh_->detourNavMesh())) {
        Log::Error("NavigationSystem: could not set up a crowd of " + std::to_string(capacity_) + " agents");
        crowd_.reset();
        return;
    }
    SetAvoidance(*crowd_);
    // Slot numbers outlive the crowd in filterMasks_, but a new crowd's filters do not know the
    // masks yet, so they are filled before anyone joins.
    ApplyFilters();
    // Everyone comes back where they stand, in the order they were enabled.
    for (size_t i = 0; i < agents_.size(); ++i) Join(*agents_[i]);
}

uint8_t NavigationSystem::FilterSlot(int areaMask) {
    // Each distinct mask gets one slot and keeps it. Slot 0 holds kNavAllAreas from the start, so
    // the first other mask gets slot 1.
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return static_cast<uint8_t>(i);
    if (filterMasks_.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        Log::Warning("NavigationSystem: more than 16 different agent area masks; an agent walks all areas");
        return 0;
    }
    filterMasks_.push_back(areaMask);
    if (crowd_ && mesh_) mesh_->FillFilter(*crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1)), areaMask);
    return static_cast<uint8_t>(filterMasks_.size() - 1);
}

void NavigationSystem::ApplyFilters() {
    if (!crowd_ || !mesh_) return;
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        mesh_->FillFilter(*crowd_->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Register(NavMeshAgent& agent) {
    // A second entry would run the agent twice a frame. If Join then fails, the agent stays listed
    // and Navigation tries again.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    Join(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    Leave(agent);
    // Leave keeps the destination for a later rejoin; unregistering drops it as well.
    agent.hasDestination_ = false;
    agent.replanPending_ = false;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

bool NavigationSystem::Join(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) return true;
    if (!crowd_) return false;
    agent.filterSlot_ = FilterSlot(agent.areaMask);
    Transform& tr = agent.transform();
    Vec3 snapped;
    // The object stands baseOffset above the surface, so the offset comes off before the search
    // and goes back on when the object is placed: with an offset of 1, an object at y 3 searches
    // around y 2.
    if (!mesh_->FindNearest(tr.position() - vec3::up * agent.baseOffset, mesh_->snapHalfExtents, agent.areaMask, snapped))
        return false;
    dtCrowdAgentParams params;
    // There is no crowd agent yet, so null skips the arrival and braking part.
    MakeParams(agent, nullptr, params);
    const int idx = crowd_->addAgent(&snapped.x, &params);
    if (idx < 0) {
        // Full: a crowd twice the size takes everyone again, this agent included.
        RebuildCrowd(capacity_ * 2);
        // The agent is already in agents_ (Register adds it before joining, Warp checks for it),
        // so the rebuild has run Join for it and the index tells the outcome.
        return agent.crowdIndex_ >= 0;
    }
    agent.crowdIndex_ = idx;
    tr.SetPosition(snapped + vec3::up * agent.baseOffset);
    // Recording position and stamp marks this move as the system's own; otherwise Navigation would
    // check it as a move from outside.
    agent.lastWritten_ = tr.position();
    agent.lastStamp_ = tr.hierarchyChangeStamp();
    agent.remaining_ = 0.0f;
    agent.remainingExact_ = false;
    if (agent.hasDestination_) {
        // The mesh may be new: find the destination on it again.
        Vec3 dest;
        agent.destinationRef_ = mesh_->FindNearest(agent.destination_, mesh_->snapHalfExtents, agent.areaMask, dest);
        if (agent.destinationRef_) {
            agent.destination_ = dest;
            RequestPath(agent);
        } else {
            // With no surface near it on this mesh, the destination is dropped and the agent stays
            // where it joined.
            agent.hasDestination_ = false;
        }
    }
    return true;
}

// Leaves hasDestination_ and the registration alone, so the next Join plans to the same
// destination.
void NavigationSystem::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.remaining_ = 0.0f;
    agent.remainingExact_ = false;
    agent.replanPending_ = false;
    agent.wasHeld_ = false;
}

// On failure the current destination stays untouched. An idle agent searches at once; one already
// under way goes through FollowDestination, which may get by without a search.
bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vec3& target) {
    if (agent.crowdIndex_ < 0 || !crowd_) return false;
    Vec3 snapped;
    const uint32_t ref = SnapDestination(target, agent.areaMask, snapped);
    if (!ref) return false;
    agent.destination_ = snapped;
    agent.destinationRef_ = ref;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (!agent.hasDestination_ || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        agent.hasDestination_ = true;
        RequestPath(agent);
        return true;
    }
    FollowDestination(agent);
    return true;
}

uint32_t NavigationSystem::SnapDestination(const Vec3& target, int areaMask, Vec3& snapped) {
    // A single entry keyed on frame, mesh, target and mask, so agents with the same mask and
    // target share one lookup. A miss is cached too, as a ref of 0.
    Snap& c = lastSnap_;
    if (c.frame != world_.time.frameCount || c.meshGeneration != meshGeneration_ || c.target != target ||
        c.areaMask != areaMask) {
        c.frame = world_.time.frameCount;
        c.meshGeneration = meshGeneration_;
        c.target = target;
        c.areaMask = areaMask;
        c.ref = mesh_->FindNearest(target, mesh_->snapHalfExtents, areaMask, c.snapped);
    }
    snapped = c.snapped;
    return c.ref;
}

void NavigationSystem::FollowDestination(NavMeshAgent& agent) {
    const double now = world_.time.time;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    // Newer targets only overwrite destination_ while a re-plan is pending, and the request takes
    // the latest. Navigation calls this every frame, so the request goes out once the interval has
    // passed even if no new target comes.
    if (agent.replanPending_) {
        if (now - agent.lastPlanTime_ >= replanInterval) RequestPath(agent);
        return;
    }
    // A search under way finishes first; restarting it would throw its work away.
    if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
        ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        return;
    // targetPos is updated by each slide, so a target that stands still costs no more than this
    // check.
    if (Distance(ToVec3(ag->targetPos), agent.destination_) <= kSameTarget) return;

    // Drift is measured from the last searched target, so many small slides add up. With the
    // default settings an agent 20 away slides until the drift passes max(1, 5) = 5; at 2 away the
    // limit is max(1, 0.5) = 1.
    const float drift = Distance(agent.destination_, agent.plannedTarget_);
    const float away = Distance(ToVec3(ag->npos), agent.destination_);
    const bool far = drift > std::max(replanMinDrift, replanDriftFraction * away);
    // A partial path ends in some other polygon than the target's, and sliding its end would not
    // complete it.
    const bool pathToTarget = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef;
    if (!far && pathToTarget) {
        // Slide the end of the path over the surface: no search.
        const dtQueryFilter* filter = crowd_->getFilter(agent.filterSlot_);
        if (ag->corridor.moveTargetPosition(&agent.destination_.x, mesh_->detourQuery(), filter)) {
            const float* end = ag->corridor.getTarget();
            // The move also succeeds when a wall stops it short, so the end it reached is
            // compared. The height check keeps an end on one floor from passing for a target on
            // another.
            if (dtVdist2D(end, &agent.destination_.x) <= kSlideTolerance &&
                std::fabs(end[1] - agent.destination_.y) <= mesh_->settings().agentHeight) {
                // Keeps the crowd's target in step with the corridor's new end; the distance and
                // pathToTarget tests above read both next time.
                dtVcopy(ag->targetPos, end);
                ag->targetRef = ag->corridor.getLastPoly();
                return;
            }
        }
    }
    // Drifted far, blocked, on a partial path or failed: search again, throttled.
    if (now - agent.lastPlanTime_ >= replanInterval)
        RequestPath(agent);
    else
        agent.replanPending_ = true;
}

void NavigationSystem::RequestPath(NavMeshAgent& agent) {
    // Only files the request; the search itself runs in later crowd updates. The agent must be in
    // the crowd and destinationRef_ nonzero, which the callers see to.
    crowd_->requestMoveTarget(agent.crowdIndex_, agent.destinationRef_, &agent.destination_.x);
    agent.plannedTarget_ = agent.destination_;
    agent.lastPlanTime_ = world_.time.time;
    agent.replanPending_ = false;
    agent.pathRequests_++;
    agent.remainingExact_ = false;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    // Outside the crowd this still clears the stored destination, so a later Join does not resume
    // it.
    agent.hasDestination_ = false;
    agent.replanPending_ = false;
    agent.remainingExact_ = false;
    agent.remaining_ = 0.0f;
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vec3& position) {
    if (!crowd_ || std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) return false;
    Vec3 snapped;
    // Looking for surface before leaving means that a warp to a bad place changes nothing. A good
    // one rejoins from rest, with the destination kept but its path searched anew.
    if (!mesh_->FindNearest(position - vec3::up * agent.baseOffset, mesh_->snapHalfExtents, agent.areaMask, snapped))
        return false;
    Leave(agent);
    agent.transform().SetPosition(snapped + vec3::up * agent.baseOffset);
    return Join(agent);
}

void NavigationSystem::MakeParams(const NavMeshAgent& agent, const dtCrowdAgent* ag, dtCrowdAgentParams& p) const {
    std::memset(&p, 0, sizeof(p));
    // The crowd was set up for radii up to kMaxAgentRadius, so larger ones are cut to it.
    p.radius = std::clamp(agent.radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(agent.height, 0.1f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    float maxSpeed = std::max(agent.speed, 0.0f);
    bool hold = agent.isStopped || agent.isHeld;
    if (!hold && ag && agent.hasDestination_) {
        bool reachesEnd = false;
        const float left = CornerDistance(*ag, reachesEnd);
        // Until the end is among the look-ahead corners, the distance covers only part of the path
        // and must not cause braking.
        if (reachesEnd) {
            const float stop = std::max(agent.stoppingDistance, 0.0f);
            // The braking cap is sqrt(2 * acceleration * distance): with acceleration 8, 5 left
            // and a stopping distance of 1 it is sqrt(2 * 8 * 4) = 8, and it falls as the agent
            // nears.
            if (left <= stop + kArrived)
                hold = true;
            else if (agent.autoBraking)
                // The speed from which the agent can still brake to a halt at the stopping distance.
                maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * p.maxAcceleration * (left - stop)));
        }
    }
    // A held agent gets a top speed of 0 but keeps its path, so it can go on later without a
    // search.
    p.maxSpeed = hold ? 0.0f : maxSpeed;
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Type 0 leaves the avoidance flag off; types 1 to 4 map to slots 0 to 3, which SetAvoidance
    // filled.
    const int avoidance = static_cast<int>(agent.obstacleAvoidanceType);
    if (avoidance > 0 && !hold) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(avoidance - 1, 0, 3));
    p.queryFilterType = agent.filterSlot_;
    p.userData = nullptr;
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    Transform& tr = agent.transform();
    const Vec3 pos = ToVec3(ag->npos) + vec3::up * agent.baseOffset;
    if (pos != agent.lastWritten_) tr.SetPosition(pos);
    if (agent.updateRotation && agent.angularSpeed > 0.0f) {
        const Vec3 travel(ag->vel[0], 0.0f, ag->vel[2]);
        if (SqrLength(travel) > kTurnMinSpeed * kTurnMinSpeed) {
            const Quat current = tr.rotation();
            const Quat turned = RotateTowards(current, LookRotation(travel), agent.angularSpeed * deltaTime);
            if (turned != current) tr.SetRotation(turned);
        }
    }
    // Read back from the transform instead of using pos, so later comparisons run against what the
    // object really reports.
    agent.lastWritten_ = tr.position();
    agent.lastStamp_ = tr.hierarchyChangeStamp();
    agent.remaining_ = CornerDistance(*ag, agent.remainingExact_);
}

void NavigationSystem::Navigation(World&, float deltaTime) {
    // Written as a negated comparison so that a NaN step is refused too.
    if (!crowd_ || !(deltaTime > 0.0f)) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.speedFromRootMotion) SpeedFromRootMotion(a);
        if (a.crowdIndex_ < 0) {
            if (!Join(a)) continue;  // off the mesh: the object stays free and we try again next frame
        } else if (a.isHeld || a.wasHeld_) {
            Hold(a);
            // Hold pushes a held agent's parameters itself and may drop an agent from the crowd; a
            // released one goes on below like the rest.
            if (a.isHeld || a.crowdIndex_ < 0) continue;
        } else {
            Transform& tr = a.transform();
            // A changed stamp only says that something may have moved. The position decides: a
            // real move warps, anything else just refreshes the stamp.
            if (tr.hierarchyChangeStamp() != a.lastStamp_) {
                const Vec3 p = tr.position();
                if (SqrLength(p - a.lastWritten_) > kMovedFromOutside * kMovedFromOutside) {
                    if (!Warp(a, p)) {
                        Leave(a);  // moved off the mesh: let go of the object
                        continue;
                    }
                } else {
                    a.lastStamp_ = tr.hierarchyChangeStamp();
                }
            }
        }
        // Comes before MakeParams because a slide changes the path end that braking is measured
        // to.
        if (a.hasDestination_) FollowDestination(a);
        // Mask, speed, radius and the other agent fields may change at any time, so slot and
        // parameters are renewed each frame.
        a.filterSlot_ = FilterSlot(a.areaMask);
        dtCrowdAgentParams params;
        MakeParams(a, crowd_->getAgent(a.crowdIndex_), params);
        crowd_->updateAgentParameters(a.crowdIndex_, &params);
    }
    crowd_->update(deltaTime, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.crowdIndex_ < 0) continue;
        // wasHeld_ shows that Hold has run and heldAt_ is filled. An agent that joined this very
        // frame while held has not been through Hold, so it takes the normal write-back once.
        if (a.isHeld && a.wasHeld_) {
            // Pushed by no one: a held agent stays where its object is.
            dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
            dtVcopy(ag->npos, a.heldAt_);
            dtVset(ag->vel, 0, 0, 0);
            continue;
        }
        WriteBack(a, deltaTime);
    }
}

void NavigationSystem::SpeedFromRootMotion(NavMeshAgent& agent) {
    // The component lookup runs once and its result is remembered, even when nothing was found.
    if (!agent.animatorLooked_) {
        agent.animatorLooked_ = true;
        IRootMotionSource* found = agent.GetComponent<IRootMotionSource>();
        agent.animator_.Reset(dynamic_cast<Behaviour*>(found));
        agent.rootMotion_ = agent.animator_.Get() ? found : nullptr;
    }
    // The raw rootMotion_ pointer is used only while animator_ still resolves. Without a source
    // the agent's speed stays as it was set.
    const IRootMotionSource* source = agent.animator_.Get() ? agent.rootMotion_ : nullptr;
    if (!source) return;
    agent.speed = source->RootMotionSpeed();
}

bool NavigationSystem::FollowObject(NavMeshAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    const Vec3 target = agent.transform().position() - vec3::up * agent.baseOffset;
    if (dtVdistSqr(ag->npos, &target.x) <= kMovedFromOutside * kMovedFromOutside) return true;
    const dtQueryFilter* filter = crowd_->getFilter(agent.filterSlot_);
    // A false result from here on may leave the corridor already moved while npos is not, so the
    // caller has to warp or drop the agent, as Hold does.
    if (!ag->corridor.movePosition(&target.x, mesh_->detourQuery(), filter)) return false;
    // A wall on the way stops the slide short: then it is a warp.
    if (dtVdist2D(ag->corridor.getPos(), &target.x) > kSlideTolerance) return false;
    dtVcopy(ag->npos, ag->corridor.getPos());
    return true;
}

void NavigationSystem::Hold(NavMeshAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    Transform& tr = agent.transform();
    if (tr.hierarchyChangeStamp() != agent.lastStamp_) {
        // Turned or nudged while held: the crowd agent follows over the
        // surface, path and all; only a move across a wall re-joins.
        if (!FollowObject(agent) && !Warp(agent, tr.position())) {
            Leave(agent);
            agent.wasHeld_ = false;
            return;
        }
        agent.lastWritten_ = tr.position();
        agent.lastStamp_ = tr.hierarchyChangeStamp();
        // Warp leaves and rejoins, which can give the agent another place in the crowd, so the
        // earlier pointer may no longer be its own.
        ag = crowd_->getEditableAgent(agent.crowdIndex_);
    }
    if (agent.isHeld) {
        if (!agent.wasHeld_) {
            // Stops at once, as a switched-off agent would.
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        agent.wasHeld_ = true;
        // Navigation copies this back after the crowd step, undoing any shift the step gave the
        // agent.
        dtVcopy(agent.heldAt_, ag->npos);
        dtCrowdAgentParams params;
        MakeParams(agent, ag, params);
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
        return;
    }
    agent.wasHeld_ = false;  // released: on with the path it kept
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0 || !crowd_ || !agent.hasDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
        case DT_CROWDAGENT_TARGET_VELOCITY:
            return 0.0f;
        case DT_CROWDAGENT_TARGET_VALID:
            break;
        // The search is still running or has failed, so no length is known; infinity keeps a
        // distance test from reading as arrival.
        default:
            return kInfinity;
    }
    bool reachesEnd = false;
    const float corners = CornerDistance(*ag, reachesEnd);
    if (reachesEnd) return corners;
    if (agent.fullRemainingFrame_ == world_.time.frameCount) return agent.fullRemaining_;
    // The end lies beyond the look-ahead: walk the whole corridor once this frame.
    float buffer[kMaxStraightPath * 3];
    int n = 0;
    float d = kInfinity;
    if (dtStatusSucceed(mesh_->detourQuery()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                               ag->corridor.getPathCount(), buffer, nullptr, nullptr, &n,
                                                               kMaxStraightPath)) &&
        n > 0) {
        d = 0.0f;
        const float* prev = ag->npos;
        // The first point is the path's start, so it adds next to nothing.
        for (int i = 0; i < n; ++i) {
            d += dtVdist(prev, &buffer[i * 3]);
            prev = &buffer[i * 3];
        }
        // A corridor cut short of the target (very long paths) leaves the rest as the crow flies.
        d += dtVdist(prev, ag->targetPos);
    }
    // Stored after a failed walk too, so infinity then stands for the rest of the frame.
    agent.fullRemainingFrame_ = world_.time.frameCount;
    agent.fullRemaining_ = d;
    return d;
}

}  // namespace engine
