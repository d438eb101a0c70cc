#pragma once
// A character that walks the navigation mesh in the world's crowd.
//
// While enabled it is a member of the NavigationSystem's crowd, placed at its
// object's position snapped to the mesh; disabled it leaves the crowd and its
// object is free. Once per frame, in the Navigation phase (after Update and
// the routines, before animation), the crowd steps and the agent writes its
// object's position, and turns the object toward its travel by at most
// angularSpeed. An object moved from outside between two such phases is
// warped: the agent continues from where the object now stands.
//
// The authored fields below are read every Navigation phase, so a change at
// run time (speed from root motion, radius, isStopped) applies from the next.

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAreas.h"

namespace engine {

class NavigationSystem;
class IRootMotionSource;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;         // m/s at most
    float acceleration = 8.0f;  // m/s²; also the braking rate
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;  // brakes to hold within this path distance of the destination
    float radius = 0.5f;        // in the crowd, up to kMaxAgentRadius
    float height = 2.0f;
    float baseOffset = 0.0f;    // the object stands this far above the mesh
    bool autoBraking = true;    // slow down so as to stop at stoppingDistance
    bool updateRotation = true;
    // Holds the agent where it is (it brakes), keeping its destination.
    bool isStopped = false;
    // Holds the agent at once, as switching it off would, but in the crowd
    // with its destination and path: it stops driving its object (which game
    // code may turn or nudge meanwhile) and stands as an obstacle where the
    // object is. Released, it goes on from there along the path it had,
    // without a new search. For a zombie at the edge of its attack reach.
    bool isHeld = false;
    // Speed follows the root-motion speed of the object's animator (its base
    // layer; see IRootMotionSource), read at the start of every Navigation
    // phase, so a walking, running or sprinting state moves the agent as fast
    // as its animation shows; 0 while the animator does not play. Without an
    // animator the authored speed stays.
    bool speedFromRootMotion = false;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
    int areaMask = kNavAllAreas;

    // Only while enabled and on the mesh; false when the target is not near
    // the mesh. Setting the same or a nearby target again is cheap: the path
    // is re-searched only when the target has moved far against the distance
    // left, at most every NavigationSystem::replanInterval.
    bool SetDestination(const Vec3& target);
    // The target snapped to the mesh, or the agent's position without one.
    Vec3 destination() const;
    void ResetPath();
    // Places the agent at position snapped to the mesh; keeps its destination.
    bool Warp(const Vec3& position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    // Along the path to the destination; 0 without one, infinity while the
    // path is still being searched or cannot be found.
    float remainingDistance() const;
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);

    // Full path searches asked of the crowd so far (the throttle's measure).
    int pathRequestCount() const { return pathRequests_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;

    bool hasDestination_ = false;
    Vec3 destination_{0.0f};
    uint32_t destinationRef_ = 0;
    Vec3 plannedTarget_{0.0f};  // the target of the last full search
    double lastPlanTime_ = -std::numeric_limits<double>::infinity();
    bool replanPending_ = false;
    int pathRequests_ = 0;

    Vec3 lastWritten_{0.0f};
    uint64_t lastStamp_ = 0;
    float remaining_ = 0.0f;       // through the crowd's corners
    bool remainingExact_ = false;  // those corners reach the end of the path
    mutable uint64_t fullRemainingFrame_ = 0;  // the whole-corridor walk, once a frame
    mutable float fullRemaining_ = 0.0f;
    uint8_t filterSlot_ = 0;
    bool wasHeld_ = false;
    float heldAt_[3] = {0.0f, 0.0f, 0.0f};  // where the crowd keeps it while held
    Handle<Behaviour> animator_;  // the root-motion source, found once
    const IRootMotionSource* rootMotion_ = nullptr;  // the same object, good while animator_ lives
    bool animatorLooked_ = false;
};

}  // namespace engine
