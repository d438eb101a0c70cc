// Physics in a city of 3,000 static boxes and 300 standing capsules (people
// on the streets): our PhysicsWorld against raw Bullet on the same shapes.
// What is compared: our queries (exact ray, sphere-cast and overlap tests
// against boxes, spheres and capsules, over Bullet's broadphase tree, layers
// filtered on the tree's entries) against Bullet's own general collision code
// (btCollisionWorld::rayTest, convexSweepTest and contactTest, whose casts are
// iterative). Both sides' answers are checked against a brute-force
// reference in double precision, and every disagreement is counted.
// Cases, each timed engine and raw alternately in one loop, repeated three
// times (the median repetition is the figure):
//   query/-1..2  mixed queries, rays, sphere casts, sphere overlaps;
//   moving       the mix, with the 300 capsules moved before each batch of
//                30 queries (what finding and syncing moved colliders costs);
//   step         one fixed physics step with 100 balls falling on the city
//                and the capsules as kinematic bodies walking.
// Goal: within 1.3x of raw Bullet.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Includes the ground slab, so the city has 2,999 buildings.
constexpr int kBoxes = 3000;
constexpr int kCapsules = 300;
constexpr int kBalls = 100;
constexpr int kQueriesPerKind = 2000;
// The height is from tip to tip, both round caps included.
constexpr float kCapsuleRadius = 0.35f, kCapsuleHeight = 1.8f;
// The mix has 6,000 queries, so one pass of the moving case is 200 batches, each with its own move
// of all the capsules.
constexpr int kMovingBatch = 30;

struct CityBox {
    Vec3 centre;
    Vec3 size;
    float yaw;
};

// The order matters: the values 0 to 2 are the benchmark arguments and the indices of the tallies
// and names in CheckAnswers.
enum class Kind { Ray, SphereCast, Overlap };

// Rays carry radius 0 and overlaps length 0. Reference relies on the former to treat a ray as a
// sphere of no size.
struct Query {
    Kind kind;
    Vec3 origin;
    Vec3 direction;  // unit
    float length;
    float radius;
};

btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }

// One ground slab and a grid of buildings on 12 m blocks.
std::vector<CityBox> MakeCity(Random& rng) {
    std::vector<CityBox> boxes;
    const int columns = 60;
    // Rounds up: 2,999 buildings in 60 columns make 50 rows, and the last cell stays empty.
    const int rows = (kBoxes - 1 + columns - 1) / columns;
    const float block = 12.0f;
    float width = columns * block, depth = rows * block;
    // The slab's top lies at y 0, and it reaches 20 m past the blocks on each side.
    boxes.push_back({Vec3(width * 0.5f, -0.5f, depth * 0.5f), Vec3(width + 40, 1, depth + 40), 0.0f});
    for (int i = 0; static_cast<int>(boxes.size()) < kBoxes; ++i) {
        int cx = i % columns, cz = i / columns;
        // A building fills 5 to 9 m of its 12 m block, which leaves at least 3 m of street between
        // unturned ones. A turned 9 by 9 m box can reach about 6.4 m from its centre, past the
        // street line at 6 m.
        Vec3 size(rng.Range(5.0f, 9.0f), rng.Range(4.0f, 40.0f), rng.Range(5.0f, 9.0f));
        Vec3 centre((static_cast<float>(cx) + 0.5f) * block, size.y * 0.5f, (static_cast<float>(cz) + 0.5f) * block);
        float yaw = rng.Chance(0.25f) ? rng.Range(0.0f, 90.0f) : 0.0f;
        boxes.push_back({centre, size, yaw});
    }
    return boxes;
}

// Somewhere on a street, as the queries' origins are.
Vec3 OnAStreet(Random& rng, float height) {
    // Repeats MakeCity's 60 columns, 50 rows and 12 m blocks, and must change with them. Buildings
    // stand at the middle of their blocks, so the multiples of 12 are street lines.
    const float width = 60 * 12.0f, depth = 50 * 12.0f;
    float street = static_cast<float>(rng.Range(0, 50)) * 12.0f + rng.Range(-1.0f, 1.0f);
    // Limited to the shorter side, as the run may go along either axis.
    float run = rng.Range(0.0f, std::min(width, depth));
    return rng.Chance(0.5f) ? Vec3(street, height, run) : Vec3(run, height, street);
}

// Capsule centres: people standing in the streets.
std::vector<Vec3> MakePeople(Random& rng) {
    std::vector<Vec3> out;
    // Centres at half the height put the feet on the slab at y 0.
    for (int i = 0; i < kCapsules; ++i) out.push_back(OnAStreet(rng, kCapsuleHeight * 0.5f));
    return out;
}

// Shots along the streets, rays down onto roofs, bullet-sized sphere casts
// and blast-sized overlaps, spread over the city.
std::vector<Query> MakeQueries(Random& rng, Kind kind) {
    std::vector<Query> out;
    for (int i = 0; i < kQueriesPerKind; ++i) {
        Vec3 at = OnAStreet(rng, rng.Range(0.5f, 3.0f));
        // The small offset keeps a draw at the exact centre from being normalised as a zero
        // vector.
        Vec2 flat = Normalized(rng.InsideUnitCircle() + Vec2(1e-3f, 0));
        Vec3 along = Normalized(Vec3(flat.x, rng.Range(-0.1f, 0.05f), flat.y));
        switch (kind) {
            case Kind::Ray:
                // Every fourth ray starts at 60 m, above the highest roof at 40 m, and is long
                // enough to go through the slab, so it has something to hit.
                if (i % 4 == 0) out.push_back({kind, Vec3(at.x, 60.0f, at.z), vec3::down, 100.0f, 0.0f});
                else out.push_back({kind, at, along, 100.0f, 0.0f});
                break;
            case Kind::SphereCast: out.push_back({kind, at, along, 30.0f, 0.25f}); break;
            case Kind::Overlap: out.push_back({kind, at, along, 0.0f, rng.Range(2.0f, 12.0f)}); break;
        }
    }
    return out;
}

// Where person i stands in round k of the moving case: a small circle.
Vec3 PersonAt(const Vec3& home, int i, int round) {
    // The circle has a radius of 0.5 m and each round turns it by 0.05 radians, about 2.5 cm of
    // walking. Adding i gives each person a different phase. Round 0 is already on the circle, not
    // at home.
    const float a = static_cast<float>(round) * 0.05f + static_cast<float>(i);
    return home + Vec3(std::cos(a) * 0.5f, 0.0f, std::sin(a) * 0.5f);
}

struct Scenes {
    std::vector<CityBox> boxes;
    std::vector<Vec3> people;  // capsule centres now
    std::vector<Vec3> homes;
    std::map<Kind, std::vector<Query>> queries;
    std::vector<Query> mix;

    // ours
    std::unique_ptr<World> world;
    // Belongs to world and is valid as long as it is.
    PhysicsWorld* physics = nullptr;
    std::vector<Transform*> personTransforms;

    // raw Bullet
    btDefaultCollisionConfiguration config;
    // Config, dispatcher and broadphase must be declared in this order, before raw, because each
    // initialiser takes the address of those above it.
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld raw{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Borrowed from objects, in the same order as homes and personTransforms, so one index means
    // the same person on both sides.
    std::vector<btCollisionObject*> rawPeople;

    // Bullet keeps plain pointers to the shape and the object, so both are stored here for the
    // life of the scene.
    void AddRaw(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, bool moving) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        // Boxes are masked against other boxes, which spares the broadphase all static pairs.
        // Bullet's query callbacks use the default group, so they still see boxes and capsules
        // alike.
        raw.addCollisionObject(object.get(), moving ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter,
                               moving ? btBroadphaseProxy::AllFilter
                                      : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        if (moving) rawPeople.push_back(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    Scenes() {
        // A fixed seed gives the same city and queries on each run. City, people and queries draw
        // from one sequence, so an extra draw in an earlier one changes those after it.
        Random rng(2024);
        boxes = MakeCity(rng);
        homes = people = MakePeople(rng);
        for (Kind k : {Kind::Ray, Kind::SphereCast, Kind::Overlap}) queries[k] = MakeQueries(rng, k);
        // Interleaves the kinds as ray, cast, overlap, so each batch of 30 in the moving case
        // holds 10 of each.
        for (int i = 0; i < kQueriesPerKind; ++i)
            for (Kind k : {Kind::Ray, Kind::SphereCast, Kind::Overlap}) mix.push_back(queries[k][static_cast<size_t>(i)]);

        world = std::make_unique<World>(1);
        physics = &PhysicsWorld::Of(*world);
        GameObject* city = world->CreateObject("City");
        for (const CityBox& b : boxes) {
            GameObject* g = world->CreateObject("Building", &city->transform());
            g->transform().SetPosition(b.centre);
            g->transform().SetRotation(Euler(0, b.yaw, 0));
            g->AddComponent<BoxCollider>()->SetSize(b.size);
            Quat q = Euler(0, b.yaw, 0);
            // Bullet takes half extents where the engine's collider takes the full size.
            AddRaw(std::make_unique<btBoxShape>(Bt(b.size * 0.5f)),
                   btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.centre)), false);
        }
        for (const Vec3& p : people) {
            GameObject* g = world->CreateObject("Person");
            g->transform().SetPosition(p);
            auto* c = g->AddComponent<CapsuleCollider>();
            c->SetRadius(kCapsuleRadius);
            c->SetHeight(kCapsuleHeight);
            personTransforms.push_back(&g->transform());
            // Bullet's capsule height is the straight part between the cap centres: 1.8 less two
            // radii of 0.35 gives 1.1.
            AddRaw(std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius),
                   btTransform(btQuaternion::getIdentity(), Bt(p)), true);
        }
        // Let both broadphases settle the same way: a few collision passes.
        for (int i = 0; i < 4; ++i) {
            world->Step(world->time.fixedDeltaTime);
            raw.performDiscreteCollisionDetection();
        }
    }

    // Also updates people, from which the reference shapes are made. Call MoveRawPeople with the
    // same round, or the two sides answer for different scenes.
    void MovePeople(int round) {
        for (size_t i = 0; i < people.size(); ++i) {
            people[i] = PersonAt(homes[i], static_cast<int>(i), round);
            personTransforms[i]->SetPosition(people[i]);
        }
    }
    void MoveRawPeople(int round) {
        for (size_t i = 0; i < rawPeople.size(); ++i) {
            rawPeople[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), Bt(PersonAt(homes[i], static_cast<int>(i), round))));
            // Setting the transform alone would leave the old bounds in the broadphase tree, and
            // queries would look for the capsule where it was.
            raw.updateSingleAabb(rawPeople[i]);
        }
    }
};

// Built on first use and shared by the answer check, the query cases and the step scene, so
// whoever moves the people must put both sides back in agreement.
Scenes& TheScenes() {
    static Scenes s;
    return s;
}

// ---- one query each way; both return what they found so the work is kept ----

struct UniqueObjects final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*>* found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are near but still apart; only touching or overlapping
        // ones count.
        if (cp.getDistance() > 0) return 0;
        // The probe can come as either of the two objects.
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One object can give several contact points, but the engine counts colliders, so each is
        // listed once.
        if (std::find(found->begin(), found->end(), other) == found->end()) found->push_back(other);
        return 0;
    }
};

// Returns the distance of the nearest hit or -1 for a miss, and for an overlap the number of
// objects. EngineQuery follows the same convention, so Agree can compare the two.
float RawQuery(Scenes& s, const Query& q, std::vector<const btCollisionObject*>& scratch) {
    btVector3 from = Bt(q.origin);
    switch (q.kind) {
        case Kind::Ray: {
            btVector3 to = Bt(q.origin + q.direction * q.length);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            s.raw.rayTest(from, to, cb);
            // Bullet gives the hit as a fraction of the segment; as the direction is unit length,
            // 0.25 of a 100 m ray is 25 m.
            return cb.hasHit() ? cb.m_closestHitFraction * q.length : -1.0f;
        }
        case Kind::SphereCast: {
            btSphereShape sphere(q.radius);
            btVector3 to = Bt(q.origin + q.direction * q.length);
            btCollisionWorld::ClosestConvexResultCallback cb(from, to);
            s.raw.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb);
            return cb.hasHit() ? cb.m_closestHitFraction * q.length : -1.0f;
        }
        case Kind::Overlap: {
            btSphereShape sphere(q.radius);
            btCollisionObject probe;
            probe.setCollisionShape(&sphere);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
            // The buffer is reused between queries to save allocations, so the last query's
            // objects must go first.
            scratch.clear();
            UniqueObjects cb;
            cb.probe = &probe;
            cb.found = &scratch;
            s.raw.contactTest(&probe, cb);
            return static_cast<float>(scratch.size());
        }
    }
    return 0.0f;
}

float EngineQuery(Scenes& s, const Query& q, std::vector<Collider*>& scratch) {
    RaycastHit hit;
    switch (q.kind) {
        case Kind::Ray:
            return s.physics->Raycast(q.origin, q.direction, hit, q.length, Layers::kAll) ? hit.distance : -1.0f;
        case Kind::SphereCast:
            return s.physics->SphereCast(q.origin, q.radius, q.direction, hit, q.length, Layers::kAll) ? hit.distance
                                                                                                     : -1.0f;
        case Kind::Overlap:
            // The count is the result; the colliders themselves stay in scratch until the next
            // overlap.
            return static_cast<float>(s.physics->OverlapSphereNonAlloc(q.origin, q.radius, scratch, Layers::kAll));
    }
    return 0.0f;
}

// A negative kind means the mix; 0 to 2 are the values of Kind.
const std::vector<Query>& QueriesOf(Scenes& s, int kind) {
    return kind < 0 ? s.mix : s.queries[static_cast<Kind>(kind)];
}

// Times f, adding the seconds to total.
template <class F>
double Timed(double& total, F&& f) {
    // The sum feeds the per-query counters, while the returned figure is what a benchmark reports
    // as its iteration time.
    const auto t0 = Clock::now();
    f();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    total += seconds;
    return seconds;
}

void PerQueryCounters(benchmark::State& state, double engineSeconds, double rawSeconds, size_t queries) {
    // The average is over all queries of all iterations: 0.12 s for 10 iterations of 6,000 queries
    // is 2 us each. A ratio above 1 means the engine is slower.
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(queries);
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
}

// Engine and raw run the same queries in turn, which goes first alternating.
void Queries(benchmark::State& state) {
    Scenes& s = TheScenes();
    const auto& qs = QueriesOf(s, static_cast<int>(state.range(0)));
    std::vector<Collider*> mine;
    std::vector<const btCollisionObject*> theirs;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    int round = 0;
    for (auto _ : state) {
        auto engine = [&] {
            return Timed(engineSeconds, [&] {
                // Without DoNotOptimize the compiler could drop queries whose results go unused.
                for (const Query& q : qs) benchmark::DoNotOptimize(EngineQuery(s, q, mine));
            });
        };
        auto raw = [&] {
            Timed(rawSeconds, [&] {
                for (const Query& q : qs) benchmark::DoNotOptimize(RawQuery(s, q, theirs));
            });
        };
        double e = 0.0;
        // Changing who goes first spreads the effect of warm caches and clock changes over both
        // sides.
        if (round++ % 2 == 0) {
            e = engine();
            raw();
        } else {
            raw();
            e = engine();
        }
        // Only the engine's time is reported to the library, which also uses it to choose the
        // number of iterations; raw time shows up in the counters alone.
        state.SetIterationTime(e);
    }
    PerQueryCounters(state, engineSeconds, rawSeconds, qs.size());
}

// The mix with the people moving: each side moves its capsules before every
// batch of queries, and the move is part of its time.
void Moving(benchmark::State& state) {
    Scenes& s = TheScenes();
    std::vector<Collider*> mine;
    std::vector<const btCollisionObject*> theirs;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    int round = 0;
    // Whole batches only. The counters below divide by batches times the batch size, so they count
    // just the queries that were run.
    const size_t batches = s.mix.size() / kMovingBatch;
    for (auto _ : state) {
        double e = 0.0;
        // The round goes on across iterations, so each batch finds the capsules moved a little
        // further and the starting side keeps alternating.
        for (size_t b = 0; b < batches; ++b, ++round) {
            auto engine = [&] {
                return Timed(engineSeconds, [&] {
                    // Inside the timed part, so that the move and the work it causes in later
                    // queries are both charged to the engine.
                    s.MovePeople(round);
                    for (size_t i = b * kMovingBatch; i < (b + 1) * kMovingBatch; ++i)
                        benchmark::DoNotOptimize(EngineQuery(s, s.mix[i], mine));
                });
            };
            auto raw = [&] {
                Timed(rawSeconds, [&] {
                    s.MoveRawPeople(round);
                    for (size_t i = b * kMovingBatch; i < (b + 1) * kMovingBatch; ++i)
                        benchmark::DoNotOptimize(RawQuery(s, s.mix[i], theirs));
                });
            };
            if (round % 2 == 0) {
                e += engine();
                raw();
            } else {
                raw();
                e += engine();
            }
        }
        state.SetIterationTime(e);
    }
    PerQueryCounters(state, engineSeconds, rawSeconds, batches * kMovingBatch);
    // Puts both sides in the same pose for whatever runs next. This is round 0 of the circle, not
    // the homes.
    s.MovePeople(0);
    s.MoveRawPeople(0);
}

// ---- a physics step: balls falling on the city, people as kinematic bodies walking ----

struct StepScene {
    // ours
    std::unique_ptr<World> world;
    // Both lists follow the order of their raw counterparts, rawBalls and rawWalkers, and are
    // matched by index.
    std::vector<Transform*> balls, walkers;
    // raw
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Uses the addresses of the four members above it, so they must stay declared first.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> rawBalls, rawWalkers;
    // Bodies refer to their motion states by plain pointer, so these are kept as long as the
    // scene.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<Vec3> homes;
    int round = 0;

    // Builds each body on both sides from the same numbers, since Disagreements compares the two
    // simulations directly.
    StepScene() {
        Scenes& s = TheScenes();
        homes = s.homes;
        world = std::make_unique<World>(3);
        PhysicsWorld& physics = PhysicsWorld::Of(*world);
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        GameObject* city = world->CreateObject("City");
        for (const CityBox& b : s.boxes) {
            GameObject* g = world->CreateObject("Building", &city->transform());
            g->transform().SetPosition(b.centre);
            g->transform().SetRotation(Euler(0, b.yaw, 0));
            g->AddComponent<BoxCollider>()->SetSize(b.size);
            auto shape = std::make_unique<btBoxShape>(Bt(b.size * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            Quat q = Euler(0, b.yaw, 0);
            o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.centre)));
            dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            statics.push_back(std::move(o));
        }
        // One shape serves all the walkers. Moving it into shapes after the loop changes its owner
        // but not its address, so the bodies' pointers stay valid; the ball's shape is handled the
        // same way.
        auto capsule = std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius);
        for (const Vec3& h : homes) {
            GameObject* g = world->CreateObject("Walker");
            g->transform().SetPosition(h);
            auto* c = g->AddComponent<CapsuleCollider>();
            c->SetRadius(kCapsuleRadius);
            c->SetHeight(kCapsuleHeight);
            g->AddComponent<Rigidbody>()->SetIsKinematic(true);
            walkers.push_back(&g->transform());
            auto motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), Bt(h)));
            btRigidBody::btRigidBodyConstructionInfo info(0, motion.get(), capsule.get());
            auto body = std::make_unique<btRigidBody>(info);
            // Marks the massless body as moved from outside, so Bullet takes its pose from the
            // motion state.
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the walkers awake; Bullet does not read the motion state of a sleeping
            // kinematic body. It is set before the body joins the world, because adding a massless
            // body would otherwise put it to sleep.
            body->setActivationState(DISABLE_DEACTIVATION);
            dynamics.addRigidBody(body.get());
            rawWalkers.push_back(std::move(body));
            motions.push_back(std::move(motion));
        }
        shapes.push_back(std::move(capsule));
        auto ball = std::make_unique<btSphereShape>(0.3f);
        Random rng(99);
        for (int i = 0; i < kBalls; ++i) {
            const Vec3 at = OnAStreet(rng, rng.Range(2.0f, 8.0f));
            GameObject* g = world->CreateObject("Ball");
            g->transform().SetPosition(at);
            g->AddComponent<SphereCollider>()->SetRadius(0.3f);
            auto* rb = g->AddComponent<Rigidbody>();
            rb->SetMass(1.0f);
            // Bullet's bodies have no damping by default, so the engine's drag is set to zero to
            // match.
            rb->SetDrag(0.0f);
            rb->SetAngularDrag(0.0f);
            balls.push_back(&g->transform());
            btVector3 inertia;
            // A dynamic body built without its inertia would not be turned by contacts.
            ball->calculateLocalInertia(1.0f, inertia);
            auto motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), Bt(at)));
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, motion.get(), ball.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            dynamics.addRigidBody(body.get());
            rawBalls.push_back(std::move(body));
            motions.push_back(std::move(motion));
        }
        shapes.push_back(std::move(ball));
        physics.SyncTransforms();
        world->Step(0.0f);  // starts
    }

    // Both step methods place the walkers from the same k, so the two worlds see the same motion
    // however the calls are ordered.
    void StepEngine(int k) {
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->SetPosition(PersonAt(homes[i], static_cast<int>(i), k));
        world->Step(world->time.fixedDeltaTime);
    }
    void StepRaw(int k) {
        for (size_t i = 0; i < rawWalkers.size(); ++i)
            rawWalkers[i]->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), Bt(PersonAt(homes[i], static_cast<int>(i), k))));
        // Must equal the engine's fixed step, or the two sides cover different times and their
        // balls cannot be compared.
        const btScalar dt = 0.02f;
        // With 0 as the substep limit Bullet makes exactly one step of dt, with no time carried
        // over to the next call.
        dynamics.stepSimulation(dt, 0, dt);
    }
    // Balls more than a centimetre apart between the two sides.
    int Disagreements() const {
        int n = 0;
        for (size_t i = 0; i < balls.size(); ++i) {
            btVector3 p = rawBalls[i]->getWorldTransform().getOrigin();
            Vec3 q = balls[i]->position();
            // Written as "not within" a centimetre, so a position that has become NaN counts as
            // apart.
            n += Length(Vec3(p.x(), p.y(), p.z()) - q) <= 0.01f ? 0 : 1;
        }
        return n;
    }
};

void Step(benchmark::State& state) {
    // A new scene for each run, so every repetition starts with the balls at the same heights.
    StepScene scene;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    int k = 0;
    for (auto _ : state) {
        double e = 0.0;
        if (k % 2 == 0) {
            e = Timed(engineSeconds, [&] { scene.StepEngine(k); });
            Timed(rawSeconds, [&] { scene.StepRaw(k); });
        } else {
            Timed(rawSeconds, [&] { scene.StepRaw(k); });
            e = Timed(engineSeconds, [&] { scene.StepEngine(k); });
        }
        // Moves on only after both sides have stepped, so they share a round; its parity also
        // decides who goes first.
        ++k;
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    // Taken once, after the last step, so it shows how far the sides have drifted over the whole
    // run.
    state.counters["balls_apart"] = scene.Disagreements();
}

// ---- a brute-force reference in double precision, to judge disagreements ----

struct DBox {
    double c[3], h[3], cosY, sinY;
};

// Takes the sine and cosine from the turned x axis, so the box follows whatever units and sense
// Euler uses. A turn about y takes x to (cos, 0, -sin), hence the minus sign.
DBox ToD(const CityBox& b) {
    Quat q = Euler(0, b.yaw, 0);
    Vec3 x = q * vec3::right;  // local x in world
    return {{b.centre.x, b.centre.y, b.centre.z}, {b.size.x * 0.5, b.size.y * 0.5, b.size.z * 0.5}, x.x, -x.z};
}

// World point into the box frame (a turn about y).
void Local(const DBox& b, const double p[3], double out[3]) {
    // Undoes the turn. For a quarter turn (cos 0, sin 1) the box's x axis points along world -z,
    // so an offset of -2 in z comes out as local x 2.
    double dx = p[0] - b.c[0], dz = p[2] - b.c[2];
    out[0] = b.cosY * dx - b.sinY * dz;
    out[1] = p[1] - b.c[1];
    out[2] = b.sinY * dx + b.cosY * dz;
}

// Zero inside the box, otherwise the straight distance to it. A point 3 past one face and 4 past
// another, within the third extent, is 5 away.
double BoxDistance(const DBox& b, const double p[3]) {
    double l[3], s = 0;
    Local(b, p, l);
    for (int i = 0; i < 3; ++i) {
        double e = std::fabs(l[i]) - b.h[i];
        if (e > 0) s += e * e;
    }
    return std::sqrt(s);
}

// An upright capsule: distance from its segment less its radius.
double CapsuleDistance(const Vec3& c, const double p[3]) {
    // From centre to cap centre: 0.9 less 0.35 is 0.55. A point 1 m out at mid height is then 0.65
    // from the surface, and points inside give 0.
    const double half = kCapsuleHeight * 0.5 - kCapsuleRadius;
    const double y = std::clamp(p[1], static_cast<double>(c.y) - half, static_cast<double>(c.y) + half);
    const double dx = p[0] - c.x, dy = p[1] - y, dz = p[2] - c.z;
    return std::max(0.0, std::sqrt(dx * dx + dy * dy + dz * dz) - kCapsuleRadius);
}

// Every shape's distance function, for the reference.
std::vector<std::function<double(const double*)>> Shapes(const Scenes& s) {
    std::vector<std::function<double(const double*)>> out;
    for (const CityBox& cb : s.boxes) {
        // The functions hold copies, so they describe the people as they stand now; after a move
        // the list has to be made again.
        DBox b = ToD(cb);
        out.push_back([b](const double* p) { return BoxDistance(b, p); });
    }
    for (const Vec3& c : s.people) out.push_back([c](const double* p) { return CapsuleDistance(c, p); });
    return out;
}

// First t at which the point (r 0) or sphere along the query touches any
// shape it does not touch at t 0; negative when none.
double Reference(const std::vector<std::function<double(const double*)>>& shapes, const Query& q) {
    double best = -1;
    const double o[3] = {q.origin.x, q.origin.y, q.origin.z}, d[3] = {q.direction.x, q.direction.y, q.direction.z};
    for (const auto& dist : shapes) {
        if (dist(o) <= q.radius) continue;
        // Nothing beyond the best hit so far can improve it, so later shapes are searched only
        // that far.
        double limit = best >= 0 ? best : q.length;
        double step = 0.005, prev = 0;
        for (double t = step; t <= limit + step; t += step) {
            double p[3] = {o[0] + d[0] * t, o[1] + d[1] * t, o[2] + d[2] * t};
            double gap = dist(p) - q.radius;
            if (gap > 0) {
                // Far from this shape: skip ahead by the gap.
                if (gap > 2 * step) t += gap - 2 * step;
                // The last point known to be clear, which is the lower end for the bisection.
                prev = t;
                continue;
            }
            // The contact lies between a clear point and a touching one at most one step apart.
            // Forty halvings narrow that 5 mm beyond what the comparison needs, with hi kept on
            // the touching side.
            double lo = prev, hi = t;
            for (int i = 0; i < 40; ++i) {
                double mid = (lo + hi) * 0.5;
                double m[3] = {o[0] + d[0] * mid, o[1] + d[1] * mid, o[2] + d[2] * mid};
                (dist(m) <= q.radius ? hi : lo) = mid;
            }
            // The loop may run one step past the end, so a hit there still has to lie within the
            // query's length.
            if (hi <= q.length && (best < 0 || hi < best)) best = hi;
            break;
        }
    }
    return best;
}

// Touching counts as overlapping, and the ground slab counts like any other box.
int ReferenceCount(const std::vector<std::function<double(const double*)>>& shapes, const Query& q) {
    int n = 0;
    const double o[3] = {q.origin.x, q.origin.y, q.origin.z};
    for (const auto& dist : shapes) n += dist(o) <= q.radius ? 1 : 0;
    return n;
}

// Overlaps compare counts alone and must match exactly. Casts must both miss or both hit within 2
// cm: 10.00 and 10.01 agree, while -1 and 5 do not.
bool Agree(const Query& q, double a, double b) {
    if (q.kind == Kind::Overlap) return a == b;
    if ((a < 0) != (b < 0)) return false;
    return a < 0 || std::fabs(a - b) <= 0.02;
}

// Both sides against each other and, where they differ, against the reference.
void CheckAnswers() {
    Scenes& s = TheScenes();
    const auto shapes = Shapes(s);
    std::vector<Collider*> mine;
    std::vector<const btCollisionObject*> theirs;
    int disagree[3] = {0, 0, 0}, engineWrong[3] = {0, 0, 0}, rawWrong[3] = {0, 0, 0}, hits = 0;
    for (const Query& q : s.mix) {
        const int k = static_cast<int>(q.kind);
        // Both sides stand in the same pose here, so a difference comes from the queries and not
        // from the scene.
        float a = EngineQuery(s, q, mine), b = RawQuery(s, q, theirs);
        if (a >= 0.0f && q.kind != Kind::Overlap) ++hits;
        if (Agree(q, a, b)) continue;
        ++disagree[k];
        // The reference goes through all 3,300 shapes, so it is worked out only for disagreements.
        // An answer on which both sides are wrong alike goes unnoticed.
        double ref = q.kind == Kind::Overlap ? ReferenceCount(shapes, q) : Reference(shapes, q);
        // Each side is judged on its own, so one disagreement can count against both or, when the
        // reference lies between them, against neither.
        engineWrong[k] += Agree(q, a, ref) ? 0 : 1;
        rawWrong[k] += Agree(q, b, ref) ? 0 : 1;
        if (std::getenv("QM_BENCH_VERBOSE"))
            std::printf("  kind %d at (%.2f %.2f %.2f) dir (%.2f %.2f %.2f): engine %.4f raw %.4f reference %.4f\n", k,
                        q.origin.x, q.origin.y, q.origin.z, q.direction.x, q.direction.y, q.direction.z, a, b, ref);
    }
    const char* names[] = {"rays", "sphere casts", "overlaps"};
    std::printf("Answers of %d queries each kind (%d casts hit); where engine and raw Bullet disagree, the\n"
                "double-precision reference says who is wrong:\n",
                kQueriesPerKind, hits);
    for (int k = 0; k < 3; ++k)
        std::printf("  %-13s disagree %4d   engine wrong %4d   raw Bullet wrong %4d\n", names[k], disagree[k],
                    engineWrong[k], rawWrong[k]);
}

// Keeps every repetition's counters, to print each case's median.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    // Keyed by name and argument, such as "query/-1", with one set of counters per repetition;
    // main looks its cases up by the same keys.
    std::map<std::string, std::vector<std::map<std::string, double>>> runs;
    void ReportRuns(const std::vector<Run>& rs) override {
        for (const Run& r : rs) {
            // With repetitions the library also reports aggregates such as the mean; taking those
            // in would distort the median.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::map<std::string, double> c;
            for (const auto& [k, v] : r.counters) c[k] = v.value;
            runs[r.run_name.function_name + "/" + r.run_name.args].push_back(c);
        }
        // The normal console table is still printed.
        ConsoleReporter::ReportRuns(rs);
    }
    const std::map<std::string, double>* Median(const std::string& name) {
        auto it = runs.find(name);
        if (it == runs.end() || it->second.empty()) return nullptr;
        auto& list = it->second;
        // Sorted by ratio, so the engine and raw figures printed together come from one repetition
        // rather than being separate medians.
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.at("ratio") < b.at("ratio"); });
        // The middle of three is index 1. The pointer leads into runs and holds until that list is
        // sorted or added to again.
        return &list[list.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    // -1 is the mix. Manual time makes the library use the engine seconds passed to
    // SetIterationTime.
    for (int k : {-1, 0, 1, 2})
        benchmark::RegisterBenchmark("query", Queries)->Arg(k)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moving", Moving)->Arg(0)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    // The count is fixed because the balls' state depends on the number of steps; 300 steps of
    // 0.02 s are 6 s of falling and rolling.
    benchmark::RegisterBenchmark("step", Step)->Arg(0)->Iterations(300)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Runs before the benchmarks, while the people still stand where the scene first put them.
    CheckAnswers();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEngine / raw Bullet, median of 3 interleaved repetitions (goal: within 1.3x)\n");
    // The keys must match the registered names and arguments; a key that matches nothing just
    // drops its row.
    const std::pair<const char*, const char*> cases[] = {{"query/-1", "mix"},         {"query/0", "ray"},
                                                         {"query/1", "sphere cast"},  {"query/2", "sphere overlap"},
                                                         {"moving/0", "mix, moving"}, {"step/0", "physics step"}};
    for (const auto& [key, label] : cases) {
        const auto* m = reporter.Median(key);
        // A case left out by a benchmark filter has no runs.
        if (!m) continue;
        std::printf("  %-15s engine %9.3f us   raw %9.3f us   ratio %.2fx", label, m->at("engine_us"), m->at("raw_us"),
                    m->at("ratio"));
        // Only the step case sets this counter.
        if (m->count("balls_apart")) std::printf("   (%0.f of %d balls apart > 1 cm)", m->at("balls_apart"), kBalls);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
