// Physics queries in a city of 3,000 static boxes: our PhysicsWorld against
// raw Bullet running the same queries on the same boxes, in the same run.
// Prints the time per query of each and their ratio (goal: within 1.3x).

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kBoxes = 3000;
constexpr int kQueriesPerKind = 2000;

struct CityBox {
    Vec3 centre;
    Vec3 size;
    float yaw;
};

enum class Kind { Ray, SphereCast, Overlap };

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
    const int rows = (kBoxes - 1 + columns - 1) / columns;
    const float block = 12.0f;
    float width = columns * block, depth = rows * block;
    boxes.push_back({Vec3(width * 0.5f, -0.5f, depth * 0.5f), Vec3(width + 40, 1, depth + 40), 0.0f});
    for (int i = 0; static_cast<int>(boxes.size()) < kBoxes; ++i) {
        int cx = i % columns, cz = i / columns;
        Vec3 size(rng.Range(5.0f, 9.0f), rng.Range(4.0f, 40.0f), rng.Range(5.0f, 9.0f));
        Vec3 centre((static_cast<float>(cx) + 0.5f) * block, size.y * 0.5f, (static_cast<float>(cz) + 0.5f) * block);
        float yaw = rng.Chance(0.25f) ? rng.Range(0.0f, 90.0f) : 0.0f;
        boxes.push_back({centre, size, yaw});
    }
    return boxes;
}

// Shots along the streets, rays down onto roofs, bullet-sized sphere casts
// and blast-sized overlaps, spread over the city.
std::vector<Query> MakeQueries(Random& rng, Kind kind) {
    std::vector<Query> out;
    const float width = 60 * 12.0f, depth = 50 * 12.0f;
    for (int i = 0; i < kQueriesPerKind; ++i) {
        // On a street: along a block edge, where no building stands.
        float street = static_cast<float>(rng.Range(0, 50)) * 12.0f + rng.Range(-1.0f, 1.0f);
        float run = rng.Range(0.0f, std::min(width, depth));
        Vec3 at = rng.Chance(0.5f) ? Vec3(street, rng.Range(0.5f, 3.0f), run) : Vec3(run, rng.Range(0.5f, 3.0f), street);
        Vec2 flat = Normalized(rng.InsideUnitCircle() + Vec2(1e-3f, 0));
        Vec3 along = Normalized(Vec3(flat.x, rng.Range(-0.1f, 0.05f), flat.y));
        switch (kind) {
            case Kind::Ray:
                if (i % 4 == 0) out.push_back({kind, Vec3(at.x, 60.0f, at.z), vec3::down, 100.0f, 0.0f});
                else out.push_back({kind, at, along, 100.0f, 0.0f});
                break;
            case Kind::SphereCast: out.push_back({kind, at, along, 30.0f, 0.25f}); break;
            case Kind::Overlap: out.push_back({kind, at, along, 0.0f, rng.Range(2.0f, 12.0f)}); break;
        }
    }
    return out;
}

struct Scenes {
    std::vector<CityBox> boxes;
    std::map<Kind, std::vector<Query>> queries;
    std::vector<Query> mix;

    // ours
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;

    // raw Bullet
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld raw{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    Scenes() {
        Random rng(2024);
        boxes = MakeCity(rng);
        for (Kind k : {Kind::Ray, Kind::SphereCast, Kind::Overlap}) queries[k] = MakeQueries(rng, k);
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

            auto shape = std::make_unique<btBoxShape>(Bt(b.size * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            Quat q = Euler(0, b.yaw, 0);
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.centre)));
            raw.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        // Let both broadphases settle the same way: a few collision passes.
        for (int i = 0; i < 4; ++i) {
            world->Step(world->time.fixedDeltaTime);
            raw.performDiscreteCollisionDetection();
        }
    }
};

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
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (found->empty() || found->back() != other) found->push_back(other);
        return 0;
    }
};

float RawQuery(Scenes& s, const Query& q, std::vector<const btCollisionObject*>& scratch) {
    btVector3 from = Bt(q.origin);
    switch (q.kind) {
        case Kind::Ray: {
            btVector3 to = Bt(q.origin + q.direction * q.length);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            s.raw.rayTest(from, to, cb);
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
            return static_cast<float>(s.physics->OverlapSphereNonAlloc(q.origin, q.radius, scratch, Layers::kAll));
    }
    return 0.0f;
}

const std::vector<Query>& QueriesOf(Scenes& s, int kind) {
    return kind < 0 ? s.mix : s.queries[static_cast<Kind>(kind)];
}

void BM_Engine(benchmark::State& state) {
    Scenes& s = TheScenes();
    const auto& qs = QueriesOf(s, static_cast<int>(state.range(0)));
    std::vector<Collider*> scratch;
    for (auto _ : state)
        for (const Query& q : qs) benchmark::DoNotOptimize(EngineQuery(s, q, scratch));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
    state.counters["per_query"] = benchmark::Counter(static_cast<double>(qs.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_RawBullet(benchmark::State& state) {
    Scenes& s = TheScenes();
    const auto& qs = QueriesOf(s, static_cast<int>(state.range(0)));
    std::vector<const btCollisionObject*> scratch;
    for (auto _ : state)
        for (const Query& q : qs) benchmark::DoNotOptimize(RawQuery(s, q, scratch));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
    state.counters["per_query"] = benchmark::Counter(static_cast<double>(qs.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// A query right after something moved: the cost of finding what moved
// among the city's colliders is paid once, by the first query.
void BM_EngineRayAfterAMove(benchmark::State& state) {
    Scenes& s = TheScenes();
    GameObject* mover = s.world->CreateObject("Mover");
    mover->AddComponent<BoxCollider>();
    const auto& qs = s.queries[Kind::Ray];
    size_t i = 0;
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        mover->transform().SetPosition(Vec3(x, 100, 0));
        RaycastHit hit;
        const Query& q = qs[i++ % qs.size()];
        benchmark::DoNotOptimize(s.physics->Raycast(q.origin, q.direction, hit, q.length, Layers::kAll));
    }
    s.world->Destroy(mover);
    s.world->Step(0.0f);
}
BENCHMARK(BM_EngineRayAfterAMove)->Unit(benchmark::kMicrosecond);

// -1 mix, 0 rays, 1 sphere casts, 2 overlaps
BENCHMARK(BM_Engine)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Remembers each run's time per query to print the ratios at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perQuery;  // seconds
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the run; without, the run itself.
        for (const Run& r : runs) {
            auto it = r.counters.find("per_query");
            if (it == r.counters.end()) continue;
            std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                perQuery[name] = it->second;
                medians.insert(name);
            } else if (r.run_type == Run::RT_Iteration && !medians.count(name)) {
                perQuery[name] = it->second;
            }
        }
    }
};

// ---- a brute-force reference in double precision, to judge disagreements ----

struct DBox {
    double c[3], h[3], cosY, sinY;
};

DBox ToD(const CityBox& b) {
    Quat q = Euler(0, b.yaw, 0);
    Vec3 x = q * vec3::right;  // local x in world
    return {{b.centre.x, b.centre.y, b.centre.z}, {b.size.x * 0.5, b.size.y * 0.5, b.size.z * 0.5}, x.x, -x.z};
}

// World point into the box frame (a turn about y).
void Local(const DBox& b, const double p[3], double out[3]) {
    double dx = p[0] - b.c[0], dz = p[2] - b.c[2];
    out[0] = b.cosY * dx - b.sinY * dz;
    out[1] = p[1] - b.c[1];
    out[2] = b.sinY * dx + b.cosY * dz;
}

double BoxDistance(const DBox& b, const double p[3]) {
    double l[3], s = 0;
    Local(b, p, l);
    for (int i = 0; i < 3; ++i) {
        double e = std::fabs(l[i]) - b.h[i];
        if (e > 0) s += e * e;
    }
    return std::sqrt(s);
}

// First t at which the point (r 0) or sphere along the query touches any box
// it does not touch at t 0; negative when none.
double Reference(const std::vector<CityBox>& boxes, const Query& q) {
    double best = -1;
    for (const CityBox& cb : boxes) {
        DBox b = ToD(cb);
        double o[3] = {q.origin.x, q.origin.y, q.origin.z}, d[3] = {q.direction.x, q.direction.y, q.direction.z};
        if (BoxDistance(b, o) <= q.radius) continue;
        double limit = best >= 0 ? best : q.length;
        double step = 0.005, prev = 0;
        for (double t = step; t <= limit + step; t += step) {
            double p[3] = {o[0] + d[0] * t, o[1] + d[1] * t, o[2] + d[2] * t};
            if (BoxDistance(b, p) <= q.radius) {
                double lo = prev, hi = t;
                for (int i = 0; i < 40; ++i) {
                    double mid = (lo + hi) * 0.5;
                    double m[3] = {o[0] + d[0] * mid, o[1] + d[1] * mid, o[2] + d[2] * mid};
                    (BoxDistance(b, m) <= q.radius ? hi : lo) = mid;
                }
                if (hi <= q.length && (best < 0 || hi < best)) best = hi;
                break;
            }
            prev = t;
        }
    }
    return best;
}

int ReferenceCount(const std::vector<CityBox>& boxes, const Query& q) {
    int n = 0;
    double o[3] = {q.origin.x, q.origin.y, q.origin.z};
    for (const CityBox& cb : boxes) n += BoxDistance(ToD(cb), o) <= q.radius ? 1 : 0;
    return n;
}

// Both sides must agree on what they find, or the timing compares nothing.
void CheckSameAnswers() {
    Scenes& s = TheScenes();
    std::vector<Collider*> mine;
    std::vector<const btCollisionObject*> theirs;
    int mismatches[3] = {0, 0, 0}, hits = 0;
    for (const Query& q : s.mix) {
        float a = EngineQuery(s, q, mine), b = RawQuery(s, q, theirs);
        if (a >= 0.0f && q.kind != Kind::Overlap) ++hits;
        if (q.kind == Kind::Overlap ? a != b : std::fabs(a - b) > 0.02f) {
            ++mismatches[static_cast<int>(q.kind)];
            if (std::getenv("QM_BENCH_VERBOSE")) {
                double ref = q.kind == Kind::Overlap ? ReferenceCount(s.boxes, q) : Reference(s.boxes, q);
                std::printf("  kind %d at (%.2f %.2f %.2f) dir (%.2f %.2f %.2f): engine %.4f raw %.4f reference %.4f\n",
                            static_cast<int>(q.kind), q.origin.x, q.origin.y, q.origin.z, q.direction.x,
                            q.direction.y, q.direction.z, a, b, ref);
            }
        }
    }
    // Bullet's iterative casts are approximate (grazing rays, box margins); a
    // brute-force reference shows which side is right (QM_BENCH_VERBOSE=1).
    std::printf("engine and raw Bullet disagree on %d rays, %d sphere casts, %d overlaps of %d each (%d casts hit)\n",
                mismatches[0], mismatches[1], mismatches[2], kQueriesPerKind, hits);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CheckSameAnswers();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTime per query, engine / raw Bullet (goal: within 1.3x)\n");
    const char* names[] = {"mix", "ray", "sphere cast", "sphere overlap"};
    const char* args[] = {"-1", "0", "1", "2"};
    for (int i = 0; i < 4; ++i) {
        std::string e = std::string("BM_Engine/") + args[i], r = std::string("BM_RawBullet/") + args[i];
        auto ie = reporter.perQuery.find(e), ir = reporter.perQuery.find(r);
        if (ie == reporter.perQuery.end() || ir == reporter.perQuery.end()) continue;
        std::printf("  %-15s engine %8.3f us   raw %8.3f us   ratio %.2fx\n", names[i], ie->second * 1e6,
                    ir->second * 1e6, ie->second / ir->second);
    }
    benchmark::Shutdown();
    return 0;
}
