/*
 * Tests for agents that walk on a navigation mesh as members of one crowd. NavWorld builds a mesh
 * from simple boxes, spawns agents and steps the world at 60 frames a second; the tests set
 * destinations and watch position, velocity, remaining distance and the number of path searches.
 * They cover arriving, stopping and holding, leaving and rejoining the crowd, avoidance, mesh
 * rebuilds and repeatable runs. Wherever a search may be under way, they wait for pathPending to
 * clear before they trust the remaining distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RootMotion.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// 40 x 40 m of ground with a 20 m wall across the middle, x from -10 to 10 at z = 0.
NavMeshSource WallScene() {
    NavMeshSource s;
    s.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    // Centre and full size: the box reaches from -0.5 to 0.5 in z and is 3 m high.
    s.AddBox({0.0f, 1.5f, 0.0f}, {20.0f, 3.0f, 1.0f});
    return s;
}

// A world with a navigation mesh and agents on it.
class NavWorld {
public:
    explicit NavWorld(const NavMeshSource& source = WallScene()) : nav(world.GetOrCreateSystem<NavigationSystem>()) {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(nav.BuildNavMesh(source));
    }

    NavMeshAgent* Spawn(const Vec3& at, float stoppingDistance = 0.0f) {
        GameObject* go = world.CreateObject("Agent " + std::to_string(++count_));
        // The position is set before the agent is added, because the agent joins the crowd where
        // its object stands, and it does so before any step.
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = stoppingDistance;
        return agent;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Steps until done() or the time runs out; true when done() held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The condition is checked before each step and once more after the last, so one that
        // already holds costs no step.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }
    bool Stops(NavMeshAgent* a, float seconds = 20.0f) {
        // Arrived means a finished path, little distance left and no speed. The distance alone
        // would also hold for an agent that is still braking, the speed alone for one that has yet
        // to set off.
        return StepUntil([&] {
            return a->hasPath() && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance + 0.05f &&
                   Length(a->velocity()) < 1e-3f;
        }, seconds);
    }

    // The world must stay declared before nav: members are initialised in this order, and nav
    // refers to a system inside the world.
    World world{11};
    NavigationSystem& nav;

private:
    int count_ = 0;
};

Vec3 Pos(const NavMeshAgent* a) { return a->transform().position(); }
// Distance on the ground, without height, so a place given above the mesh can be compared with the
// agent standing on it.
float Flat(const Vec3& a, const Vec3& b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }
// Inside the wall or its clearance band.
bool InWall(const Vec3& p) { return std::fabs(p.x) < 10.0f && std::fabs(p.z) < 0.5f; }

TEST(NavMeshAgent, WalksAroundWallAndStopsWithinStoppingDistance) {
    for (float stopping : {0.0f, 1.0f, 3.0f}) {
        NavWorld w;
        NavMeshAgent* a = w.Spawn({0.0f, 0.0f, -5.0f}, stopping);
        const Vec3 goal(0.0f, 0.0f, 5.0f);
        ASSERT_TRUE(a->SetDestination(goal)) << "stopping " << stopping;
        ASSERT_TRUE(w.StepUntil([&] { return !a->pathPending(); }, 1.0f)) << "stopping " << stopping;
        NavMeshPath path;
        // An independent search from the same place gives the length to compare with. The straight
        // line is 10 m, but the way round an end of the wall at x = 10 or -10 is more than 20 m.
        ASSERT_TRUE(w.nav.CalculatePath(Pos(a), goal, path));
        EXPECT_GT(path.Length(), 20.0f) << "the path goes round the wall";
        EXPECT_NEAR(a->remainingDistance(), path.Length(), 0.5f) << "stopping " << stopping;

        bool crossedAtAnEnd = true, hitWall = false, arrived = false;
        float lastZ = Pos(a).z;
        for (int i = 0; i < 20 * 60 && !arrived; ++i) {
            w.Step();
            const Vec3 p = Pos(a);
            // A change of sign in z between two frames means that the agent crossed the wall's
            // line; with x within 10 of the middle it would have gone through the wall.
            if ((lastZ < 0.0f) != (p.z < 0.0f) && std::fabs(p.x) <= 10.0f) crossedAtAnEnd = false;
            hitWall = hitWall || InWall(p);
            lastZ = p.z;
            arrived = !a->pathPending() && a->remainingDistance() <= stopping + 0.05f && Length(a->velocity()) < 1e-3f;
        }
        ASSERT_TRUE(arrived) << "stopping " << stopping << " left " << a->remainingDistance();
        EXPECT_TRUE(crossedAtAnEnd) << "stopping " << stopping;
        EXPECT_FALSE(hitWall) << "stopping " << stopping;
        // The last leg is straight, so the distance left along the path equals the one on the
        // ground. With a stopping distance of 3 the agent must end between 2.7 and 3.05 m from the
        // goal.
        const float left = Flat(Pos(a), goal);
        EXPECT_LE(left, stopping + 0.05f) << "stopping " << stopping;
        EXPECT_GE(left, stopping - 0.3f) << "brakes at the stopping distance, not at the goal; stopping " << stopping;
        const Vec3 held = Pos(a);
        w.Step(120);
        EXPECT_LT(Distance(Pos(a), held), 1e-3f) << "holds; stopping " << stopping;
    }
}

TEST(NavMeshAgent, RemainingDistanceFollowsTheWholeWindingPath) {
    // Three walls with gaps at alternate ends: more corners than the crowd looks ahead.
    NavMeshSource s;
    s.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    // The outer walls span x from -20 to 14 and the middle one from -14 to 20, so the gaps lie
    // right, left, right and the path has to wind through them.
    s.AddBox({-3.0f, 1.5f, -8.0f}, {34.0f, 3.0f, 1.0f});
    s.AddBox({3.0f, 1.5f, 0.0f}, {34.0f, 3.0f, 1.0f});
    s.AddBox({-3.0f, 1.5f, 8.0f}, {34.0f, 3.0f, 1.0f});
    NavWorld w(s);
    NavMeshAgent* a = w.Spawn({-15.0f, 0.0f, -15.0f});
    const Vec3 goal(-15.0f, 0.0f, 15.0f);
    ASSERT_TRUE(a->SetDestination(goal));
    ASSERT_TRUE(w.StepUntil([&] { return !a->pathPending(); }, 2.0f));
    for (int check = 0; check < 4; ++check) {
        NavMeshPath path;
        ASSERT_TRUE(w.nav.CalculatePath(Pos(a), goal, path));
        // The remaining distance must count the whole path and not just the corners near the
        // agent. It is compared at the start and then every 2 s of walking, to within 5 percent.
        EXPECT_NEAR(a->remainingDistance(), path.Length(), 0.05f * path.Length()) << "after " << check * 2 << " s, "
                                                                                  << path.corners.size() << " corners";
        w.Step(120);
    }
}

TEST(NavMeshAgent, IsStoppedHoldsKeepsTheTargetAndSurvivesDisableEnable) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({15.0f, 0.0f, -10.0f});
    const Vec3 goal(15.0f, 0.0f, 10.0f);
    ASSERT_TRUE(a->SetDestination(goal));
    w.Step(60);
    // Unlike isHeld, isStopped lets the agent brake, so it gets a second before its place is
    // recorded.
    a->isStopped = true;
    w.Step(60);  // brakes
    const Vec3 held = Pos(a);
    EXPECT_LT(Length(a->velocity()), 1e-3f);
    w.Step(120);
    EXPECT_LT(Distance(Pos(a), held), 1e-4f);
    // The goal is still well away, so the agent stands because it was stopped and not because it
    // arrived.
    EXPECT_GT(Flat(held, goal), 5.0f);

    // The flag has to outlive a trip out of the crowd and back, and a destination set afterwards
    // must not release it.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->isStopped);
    ASSERT_TRUE(a->SetDestination(goal));
    w.Step(120);
    EXPECT_LT(Distance(Pos(a), held), 1e-3f) << "still held after disable and enable";

    a->isStopped = false;
    ASSERT_TRUE(w.Stops(a)) << "resumes to the kept target without a new destination";
    EXPECT_LT(Flat(Pos(a), goal), 0.1f);
}

TEST(NavMeshAgent, HeldAgentStopsAtOnceAndResumesItsPathWithoutASearch) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({-15.0f, 0.0f, -10.0f});
    const Vec3 goal(-15.0f, 0.0f, 10.0f);  // round the end of the wall
    ASSERT_TRUE(a->SetDestination(goal));
    w.Step(90);
    ASSERT_GT(Length(a->velocity()), 1.0f);
    // Taken while the agent walks. The count must still be the same at the goal, through the hold,
    // the nudge and the repeated destinations.
    const int searches = a->pathRequestCount();
    const float left = a->remainingDistance();

    a->isHeld = true;
    w.Step();
    const Vec3 held = Pos(a);
    EXPECT_LT(Length(a->velocity()), 1e-4f) << "no braking distance";
    // Its object is free meanwhile: game code turns it and nudges it.
    a->transform().SetRotation(Euler(0.0f, 123.0f, 0.0f));
    // While held, the agent must not write its own position or rotation back over these; both are
    // checked after 2 s.
    a->transform().SetPosition(held + Vec3(0.3f, 0.0f, 0.0f));
    w.Step(120);
    EXPECT_LT(Distance(Pos(a), held + Vec3(0.3f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 123.0f, 1e-2f);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(w.nav.crowdAgentCount(), 1) << "keeps its crowd place";
    // Destinations set while held are followed without searches too.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(a->SetDestination(goal));
        w.Step();
    }

    a->isHeld = false;
    w.Step(2);
    EXPECT_GT(Length(a->velocity()), 0.1f) << "walks on at once";
    // The half metre of slack covers the nudge of 0.3 m made while it was held.
    EXPECT_LT(a->remainingDistance(), left + 0.5f);
    ASSERT_TRUE(w.Stops(a));
    EXPECT_LT(Flat(Pos(a), goal), 0.1f);
    EXPECT_EQ(a->pathRequestCount(), searches) << "the path it kept took it there";

    // Switching the agent off and on instead costs a search.
    ASSERT_TRUE(a->SetDestination({15.0f, 0.0f, 10.0f}));
    w.Step(30);
    const int before = a->pathRequestCount();
    // Leaving the crowd drops the path, so the same destination needs one new search, counted as
    // soon as it is set.
    a->SetEnabled(false);
    a->SetEnabled(true);
    ASSERT_TRUE(a->SetDestination({15.0f, 0.0f, 10.0f}));
    EXPECT_EQ(a->pathRequestCount(), before + 1);
}

// Stands in for an animator: a speed its playing state carries the body at.
class Gait final : public Behaviour, public IRootMotionSource {
public:
    float metresPerSecond = 0.0f;
    float RootMotionSpeed() const override { return isActiveAndEnabled() ? metresPerSecond : 0.0f; }
};

TEST(NavMeshAgent, SpeedFollowsTheRootMotionSpeedOfItsObject) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({15.0f, 0.0f, -15.0f});
    // High enough to reach 4 m/s in 0.04 s, so the 20 frames for each speed are mostly steady
    // walking. In all the agent covers only a few metres of the 30, so it never brakes for the
    // goal.
    a->acceleration = 100.0f;
    a->speedFromRootMotion = true;
    auto* gait = a->gameObject()->AddComponent<Gait>();
    ASSERT_TRUE(a->SetDestination({15.0f, 0.0f, 15.0f}));
    for (float speed : {1.5f, 4.0f, 0.0f, 1.5f}) {
        gait->metresPerSecond = speed;
        w.Step(20);
        EXPECT_FLOAT_EQ(a->speed, speed);
        EXPECT_NEAR(Length(a->velocity()), speed, 0.05f) << "speed " << speed;
    }
    // A source that does not play moves nothing; without one the authored speed stays.
    gait->SetEnabled(false);
    w.Step(20);
    EXPECT_EQ(a->speed, 0.0f);
    NavMeshAgent* plain = w.Spawn({-15.0f, 0.0f, -15.0f});
    plain->speedFromRootMotion = true;
    plain->speed = 2.5f;
    w.Step(2);
    EXPECT_EQ(plain->speed, 2.5f);
}

TEST(NavMeshAgent, WarpedAgentContinuesFromItsNewPlace) {
    struct Case {
        const char* how;
        std::function<void(NavMeshAgent*, const Vec3&)> move;
    };
    // Calling Warp and writing the transform from outside must have the same effect, so both go
    // through the same checks.
    const Case cases[] = {
        {"Warp", [](NavMeshAgent* a, const Vec3& p) { EXPECT_TRUE(a->Warp(p)); }},
        {"moved from outside", [](NavMeshAgent* a, const Vec3& p) { a->transform().SetPosition(p); }},
    };
    for (const Case& c : cases) {
        NavWorld w;
        NavMeshAgent* a = w.Spawn({-15.0f, 0.0f, -15.0f});
        const Vec3 goal(15.0f, 0.0f, 15.0f);
        ASSERT_TRUE(a->SetDestination(goal)) << c.how;
        w.Step(30);
        const Vec3 newPlace(12.0f, 0.8f, 8.0f);  // a little above the ground
        c.move(a, newPlace);
        w.Step();
        const Vec3 after = Pos(a);
        EXPECT_LT(Flat(after, newPlace), 0.2f) << c.how;
        EXPECT_NEAR(after.y, 0.0f, 0.05f) << c.how << ": snapped to the mesh, standing on the ground";
        // Records how far the agent ever gets from its new place. The goal is about 7.6 m away and
        // the old place more than 35 m, so being pulled back would break the limit at once.
        float farthest = 0.0f;
        ASSERT_TRUE(w.StepUntil([&] {
            farthest = std::max(farthest, Flat(Pos(a), newPlace));
            return Flat(Pos(a), goal) < 0.1f;
        }, 10.0f)) << c.how;
        EXPECT_LT(farthest, Flat(newPlace, goal) + 0.5f) << c.how << ": never went back";
        EXPECT_TRUE(a->isOnNavMesh()) << c.how;
    }
}

TEST(NavMeshAgent, DisabledAgentLeavesTheCrowdAndItsObjectIsFree) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({15.0f, 0.0f, -10.0f});
    NavMeshAgent* other = w.Spawn({-15.0f, 0.0f, -10.0f});
    ASSERT_TRUE(a->SetDestination({15.0f, 0.0f, 10.0f}));
    ASSERT_TRUE(other->SetDestination({-15.0f, 0.0f, 10.0f}));
    w.Step(30);
    EXPECT_EQ(w.nav.crowdAgentCount(), 2);

    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(w.nav.crowdAgentCount(), 1);
    EXPECT_FALSE(a->SetDestination({15.0f, 0.0f, 10.0f}));
    // It hangs 3 m up, so an agent still in the crowd would be snapped down. The position is
    // compared exactly after a second of steps.
    const Vec3 placed(16.0f, 3.0f, -2.0f);  // off the surface: nobody pulls it back
    a->transform().SetPosition(placed);
    const Vec3 otherBefore = Pos(other);
    w.Step(60);
    EXPECT_EQ(Pos(a), placed);
    EXPECT_GT(Distance(Pos(other), otherBefore), 1.0f) << "the rest of the crowd goes on";

    // Joining happens inside this call; the checks below run without a step in between.
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(Flat(Pos(a), placed), 0.1f);
    EXPECT_NEAR(Pos(a).y, 0.0f, 0.05f) << "joins at the object's position snapped to the mesh";
    EXPECT_EQ(w.nav.crowdAgentCount(), 2);
}

TEST(NavMeshAgent, AgentOffTheMeshWaitsUntilItsObjectIsOnIt) {
    NavWorld w;
    // The ground ends at 20, so the agent cannot join when it is added and refuses destinations
    // until it has.
    NavMeshAgent* a = w.Spawn({60.0f, 0.0f, 0.0f});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0.0f, 0.0f, 10.0f}));
    w.Step(10);
    EXPECT_EQ(Pos(a), Vec3(60.0f, 0.0f, 0.0f));
    a->transform().SetPosition({18.0f, 0.5f, 18.0f});
    // Nothing calls the agent here: the step itself has to notice that the object now stands over
    // the mesh and let the agent join.
    w.Step();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({0.0f, 0.0f, 10.0f}));
}

TEST(NavMeshAgent, DestinationSetEveryFrameDoesNotReplanEveryFrame) {
    struct Case {
        const char* what;
        Vec3 velocity;  // of the target, m/s
        int maxSearches;
    };
    // Limits for 360 frames that all set a destination. In that time the walking target covers 9 m
    // and the running one 18 m, which keeps both on the ground.
    const Case cases[] = {
        {"same target", {0.0f, 0.0f, 0.0f}, 1},
        {"walking target", {1.5f, 0.0f, 0.0f}, 8},
        {"running target", {-3.0f, 0.0f, 0.0f}, 16},
    };
    for (const Case& c : cases) {
        NavWorld w;
        NavMeshAgent* a = w.Spawn({0.0f, 0.0f, -15.0f}, 1.0f);
        Vec3 target(0.0f, 0.0f, 12.0f);
        const int frames = 6 * 60;
        for (int i = 0; i < frames; ++i) {
            target += c.velocity * kDt;
            ASSERT_TRUE(a->SetDestination(target)) << c.what;
            w.Step();
        }
        EXPECT_LE(a->pathRequestCount(), c.maxSearches) << c.what << " over " << frames << " frames";
        // The destination follows the target closely even in frames that did not search, so the
        // saving must not leave it out of date.
        EXPECT_LT(Flat(a->destination(), target), 0.05f) << c.what;
        EXPECT_TRUE(w.StepUntil([&] { return Flat(Pos(a), target) < 1.3f; }, 8.0f)) << c.what << ": still follows the target";
    }
}

TEST(NavMeshAgent, TurnsTowardItsTravelAtAngularSpeed) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({15.0f, 0.0f, -10.0f});
    // That is 1.5 degrees a frame. Turning from +z to -x takes 90 degrees or 60 frames, so the 90
    // frames below leave room to finish.
    a->angularSpeed = 90.0f;
    a->transform().SetRotation(Identity());  // facing +z
    w.Step();
    ASSERT_TRUE(a->SetDestination({5.0f, 0.0f, -10.0f}));  // due -x
    Quat last = a->transform().rotation();
    float maxTurn = 0.0f;
    for (int i = 0; i < 90; ++i) {
        w.Step();
        maxTurn = std::max(maxTurn, Angle(last, a->transform().rotation()));
        last = a->transform().rotation();
    }
    EXPECT_LE(maxTurn, 90.0f * kDt + 1e-3f);
    EXPECT_LT(Angle(a->transform().forward(), vec3::left), 2.0f);
}

TEST(NavMeshAgent, RadiusChangedAtRunTimeKeepsAgentsApart) {
    for (float radius : {0.3f, 1.4f}) {
        NavWorld w;
        NavMeshAgent* a = w.Spawn({12.0f, 0.0f, -10.0f});
        NavMeshAgent* b = w.Spawn({18.0f, 0.0f, -10.0f});
        w.Step();
        // Changed after the first step, when the agents are already in the crowd, so the new
        // radius has to reach their running entries.
        a->radius = b->radius = radius;
        const Vec3 meet(15.0f, 0.0f, 5.0f);
        ASSERT_TRUE(a->SetDestination(meet));
        ASSERT_TRUE(b->SetDestination(meet));
        w.Step(8 * 60);
        const float gap = Flat(Pos(a), Pos(b));
        // Touching agents are two radii apart. For 1.4 the gap must lie between 2.52 and 3.8 m: a
        // little overlap is allowed, but they must also have come together.
        EXPECT_GE(gap, 1.8f * radius) << "radius " << radius;
        EXPECT_LE(gap, 2.0f * radius + 1.0f) << "radius " << radius << ": both pressed toward the meeting point";
    }
}

TEST(NavMeshAgent, EveryAvoidanceQualityCrossesAHeadOnCrowdAndArrives) {
    // Two files of four walk through each other to swap sides; the cheaper
    // sampling a horde uses must still get everyone there without agents
    // standing inside one another. (Without avoidance the files jam head-on.)
    using T = ObstacleAvoidanceType;
    const struct {
        T type;
        const char* name;
    } cases[] = {{T::LowQualityObstacleAvoidance, "low"},
                 {T::MedQualityObstacleAvoidance, "medium"},
                 {T::GoodQualityObstacleAvoidance, "good"},
                 {T::HighQualityObstacleAvoidance, "high"}};
    for (const auto& c : cases) {
        NavWorld w;
        std::vector<NavMeshAgent*> agents;
        std::vector<Vec3> goals;
        for (int i = 0; i < 4; ++i) {
            // Four rows 2.5 m apart, from -16 to -8.5, with one agent at either end of each. The
            // goals mirror x, so the two in a row meet head-on.
            const float z = -16.0f + i * 2.5f;
            for (float side : {-1.0f, 1.0f}) {
                NavMeshAgent* a = w.Spawn({12.0f * side, 0.0f, z}, 0.3f);
                a->obstacleAvoidanceType = c.type;
                agents.push_back(a);
                goals.push_back({-12.0f * side, 0.0f, z});
            }
        }
        w.Step();
        for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i])) << c.name;
        float closest = 1e9f;
        const bool arrived = w.StepUntil([&] {
            // This loop comes before the arrival test, which returns early, so the closest
            // approach is taken on each check, also while agents are still walking.
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, Flat(Pos(agents[i]), Pos(agents[j])));
            for (size_t i = 0; i < agents.size(); ++i)
                if (Flat(Pos(agents[i]), goals[i]) > 0.3f + 0.1f || Length(agents[i]->velocity()) > 1e-3f) return false;
            return true;
        }, 40.0f);
        EXPECT_TRUE(arrived) << c.name;
        // Touching agents are 1 m apart, so 0.75 allows a quarter of a metre of overlap in the
        // crush.
        EXPECT_GE(closest, 0.75f) << c.name << ": radius 0.5 each, so 1 m apart when touching";
    }
}

TEST(NavMeshAgent, AgentsRejoinAndGoOnWhenTheMeshIsRebuilt) {
    NavWorld w;
    NavMeshAgent* a = w.Spawn({0.0f, 0.0f, -5.0f});
    const Vec3 goal(0.0f, 0.0f, 5.0f);
    ASSERT_TRUE(a->SetDestination(goal));
    w.Step(30);
    NavMeshSource open;
    open.AddGround({-20.0f, -20.0f}, {20.0f, 20.0f});
    ASSERT_TRUE(w.nav.BuildNavMesh(open));  // the wall is gone
    // Checked without a step: building the mesh takes the agents over at once, with their walk
    // either kept or being searched for again.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->hasPath() || a->pathPending());
    // With the wall gone there is a direct way, so 10 s are enough.
    ASSERT_TRUE(w.Stops(a, 10.0f));
    EXPECT_LT(Flat(Pos(a), goal), 0.1f);

    // Clearing takes the agents off the mesh but leaves their components enabled, and the next
    // build takes them in again without any call on them.
    w.nav.ClearNavMesh();
    EXPECT_FALSE(a->isOnNavMesh());
    ASSERT_TRUE(w.nav.BuildNavMesh(WallScene()));
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST(NavMeshAgent, CrowdGrowsBeyondItsFirstCapacity) {
    NavMeshSource s;
    s.AddGround({-40.0f, -40.0f}, {40.0f, 40.0f});
    NavWorld w(s);
    std::vector<NavMeshAgent*> agents;
    // Rows of 20 at 4 m spacing; i / 20 is a whole-number division that gives the row, 0 to 14.
    // Agents join as they are spawned, so the count is right before any step.
    for (int i = 0; i < 300; ++i) agents.push_back(w.Spawn({-38.0f + (i % 20) * 4.0f, 0.0f, -38.0f + (i / 20) * 4.0f}));
    EXPECT_EQ(w.nav.crowdAgentCount(), 300);
    EXPECT_GE(w.nav.capacity(), 300);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({0.0f, 0.0f, 0.0f}));
    w.Step(30);
    // Agents that joined before the crowd grew must still be members afterwards.
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    // The last agent starts at (38, 18), some 42 m from the goal, so after half a second it must
    // be on its way.
    EXPECT_GT(Length(agents.back()->velocity()), 0.5f);
}

// Every agent's position and rotation, bit for bit.
std::vector<float> RunCrowd() {
    // A fresh world for each run, so nothing from the first can reach the second.
    NavWorld w;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) agents.push_back(w.Spawn({-18.0f + i * 3.0f, 0.0f, -12.0f - (i % 3)}, 0.5f));
    Vec3 target(0.0f, 0.0f, 10.0f);
    for (int f = 0; f < 400; ++f) {
        // The target sways between -12 and 12, so paths, turning and avoidance keep changing for
        // all 400 frames instead of settling.
        target.x = 12.0f * std::sin(f * 0.01f);
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        w.Step();
    }
    std::vector<float> out;
    for (NavMeshAgent* a : agents) {
        const Vec3 p = Pos(a);
        const Quat q = a->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(NavMeshAgent, SameInputsGiveTheSameRun) {
    const std::vector<float> first = RunCrowd();
    const std::vector<float> second = RunCrowd();
    // The sizes must match first, since memcmp reads as many bytes from the second run as the
    // first one has.
    ASSERT_EQ(first.size(), second.size());
    // Compared as bytes, which is stricter than comparing floats: even 0 and -0 would count as
    // different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
