// Navigation benchmarks, each against raw Recast/Detour doing the same work in
// the same run, printed as ratios at the end:
//   crowd/N    N agents (25, 50, 100, 200) chase a target that walks the ring
//              road of a 20 x 20-block city: microseconds per agent per update
//              (goal: within 1.3x raw dtCrowd);
//   clustered  100 agents (zombie-sized) start within 30 m of a target
//              walking slowly and converge on it; those that reach it and
//              can come no closer (at most 30) are held in place, as zombies
//              attacking are: about 30 held in a frame;
//   build/C    the navigation mesh of city C: 0 the 20 x 20-block test city
//              (14 times the game's largest), 1 the largest authored day's
//              city. The engine on its worker threads (wall time, and the CPU
//              time of all threads), and on one thread against raw Recast on
//              one thread (goal: under 50 ms wall).
// Every run of a case steps the same frames from the same start, so raw and
// engine do identical simulations; the best repetition is reported, which is
// what survives a busy machine best.

#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "City.h"
#include "RawRecast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/citygen/CityNavigation.h"
#include "../city/LargestDay.h"

#include <time.h>

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 600;
constexpr int kCrowdSizes[] = {25, 50, 100, 200};

const NavMeshSource& TestCity() {
    static const NavMeshSource city = navbench::MakeCity();
    return city;
}
const NavMeshSource& City() { return TestCity(); }

// What the day's level generator gives the navigation mesh builder.
const NavMeshSource& DayCity() {
    static const NavMeshSource city = [] {
        World world(1);
        GameObject* o = Quellmarch::CreateLevelGenerator(world);
        citybench::TheLargestDay().day.Configure(*o->GetComponent<CityConfig>());
        auto* generator = o->GetComponent<CityGenerator>();
        generator->postPlacement.clear();  // colliders and mesh left out: the source is what we want
        if (!generator->Build()) std::abort();
        return CityNavMeshSource(generator->geometry());
    }();
    return city;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Round the ring road between streets 5 and 15 at 4 m/s.
Vec3 TargetAt(int frame) {
    const float lo = navbench::StreetCentre(5), hi = navbench::StreetCentre(15), side = hi - lo;
    float d = std::fmod(static_cast<float>(frame) * kDt * 4.0f, side * 4.0f);
    if (d < side) return {lo + d, 0.0f, lo};
    d -= side;
    if (d < side) return {hi, 0.0f, lo + d};
    d -= side;
    if (d < side) return {hi - d, 0.0f, hi};
    return {lo, 0.0f, hi - (d - side)};
}

// Somewhere on a street, anywhere in the city.
std::vector<Vec3> Starts(int n) {
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) {
        const uint32_t h = navbench::Hash(static_cast<uint32_t>(i) * 2654435761u + 17u);
        const float along = 4.0f + static_cast<float>((h >> 8) % static_cast<uint32_t>(navbench::kCitySize - 8.0f));
        const float street = navbench::StreetCentre(static_cast<int>(h % (navbench::kBlocks + 1)));
        out.push_back((h & 0x80000000u) ? Vec3(street, 0.0f, along) : Vec3(along, 0.0f, street));
    }
    return out;
}

// The engine's chase: agents on objects, a destination set every frame.
class EngineChase {
public:
    explicit EngineChase(const std::vector<Vec3>& starts, float radius = 0.5f)
        : nav_(world_.GetOrCreateSystem<NavigationSystem>()) {
        ok_ = nav_.BuildNavMesh(City());
        for (const Vec3& s : starts) {
            GameObject* go = world_.CreateObject("Zombie");
            go->transform().SetPosition(s);
            auto* a = go->AddComponent<NavMeshAgent>();
            a->radius = radius;
            a->obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
            agents_.push_back(a);
        }
    }
    bool ok() const { return ok_; }
    void Step(const Vec3& target) {
        for (NavMeshAgent* a : agents_) a->SetDestination(target);
        world_.Step(kDt);
    }
    void SetHeld(size_t i, bool held) { agents_[i]->isHeld = held; }
    Vec3 position(size_t i) const { return agents_[i]->transform().position(); }
    int searches() const {
        int n = 0;
        for (NavMeshAgent* a : agents_) n += a->pathRequestCount();
        return n;
    }

private:
    World world_{1};
    NavigationSystem& nav_;
    std::vector<NavMeshAgent*> agents_;
    bool ok_ = false;
};

using Clock = std::chrono::steady_clock;

constexpr float kReach = 4.0f;    // a ring of attackers a few deep around the target
constexpr float kLetGo = 1.0f;    // past reach before a held agent chases again
constexpr float kStopped = 1.2f;  // m/s: slower than this within reach, an agent holds
constexpr float kZombieRadius = 0.35f;  // as the zombie template's agent
constexpr int kMaxHeld = 30;

// A target walking the ring road at 1.2 m/s, and agents around its start.
Vec3 SlowTargetAt(int frame) { return TargetAt(frame * 3 / 10); }
std::vector<Vec3> ClusterStarts(int n) {
    std::vector<Vec3> out;
    const Vec3 centre = SlowTargetAt(0);
    for (int i = 0; i < n; ++i) {
        const uint32_t h = navbench::Hash(static_cast<uint32_t>(i) * 2246822519u + 5u);
        const float along = static_cast<float>(h % 60u) - 30.0f;
        const float across = static_cast<float>((h >> 8) % 5u) - 2.0f;
        out.push_back((h & 0x80000000u) ? centre + Vec3(along, 0.0f, across) : centre + Vec3(across, 0.0f, along));
    }
    return out;
}

// Raw and engine each step one frame toward target, in an order that
// alternates with the frame so a busy machine slows both alike; adds each
// side's time to its total and returns the engine's.
double StepInTurn(int frame, navbench::RawChase& raw, EngineChase& engine, const Vec3& target, double& rawSeconds,
                  double& engineSeconds) {
    double engineStep = 0.0;
    auto timeRaw = [&] {
        const auto t0 = Clock::now();
        raw.Step(target, kDt);
        benchmark::DoNotOptimize(raw.positions().data());
        rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto timeEngine = [&] {
        const auto t0 = Clock::now();
        engine.Step(target);
        engineStep = std::chrono::duration<double>(Clock::now() - t0).count();
        engineSeconds += engineStep;
    };
    if (frame % 2 == 0) {
        timeRaw();
        timeEngine();
    } else {
        timeEngine();
        timeRaw();
    }
    return engineStep;
}

// Attackers at reach: an agent within reach of the target that can come no
// closer (it has all but stopped against the ones in front) is held, up to
// kMaxHeld in index order; a held one is let go once the target has walked
// kLetGo beyond reach. Agents still closing in keep going, so the ring packs
// as a crowd round a zombie's victim does.
struct HoldRule {
    std::vector<char> held;
    std::vector<Vec3> last;

    template <class Side, class PositionOf>
    int Apply(Side& side, size_t n, const Vec3& target, PositionOf&& at) {
        held.resize(n, 0);
        last.resize(n, Vec3(std::numeric_limits<float>::infinity()));
        int count = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vec3 p = at(i);
            const float d = Length(Vec2(p.x - target.x, p.z - target.z));
            const bool stopped = Length(Vec2(p.x - last[i].x, p.z - last[i].z)) < kStopped * kDt;
            last[i] = p;
            bool hold = held[i] ? d < kReach + kLetGo : d < kReach && stopped;
            hold = hold && count < kMaxHeld;
            side.SetHeld(i, hold);
            held[i] = hold ? 1 : 0;
            count += hold ? 1 : 0;
        }
        return count;
    }
};
void Clustered(benchmark::State& state) {
    const int n = 100;
    const std::vector<Vec3> starts = ClusterStarts(n);
    std::unique_ptr<NavMesh> rawMesh = NavMeshBuilder::Build(City());
    EngineChase engine(starts, kZombieRadius);
    if (!rawMesh || !engine.ok()) {
        state.SkipWithError("mesh build failed");
        return;
    }
    navbench::RawChase raw(*rawMesh, starts, kZombieRadius);
    int frame = 0;
    HoldRule rawRule, engineRule;
    auto holds = [&](const Vec3& target) {
        rawRule.Apply(raw, raw.size(), target, [&](size_t i) {
            return Vec3(raw.positions()[i * 3], raw.positions()[i * 3 + 1], raw.positions()[i * 3 + 2]);
        });
        return engineRule.Apply(engine, static_cast<size_t>(n), target, [&](size_t i) { return engine.position(i); });
    };
    for (; frame < 4 * kWarmUpFrames; ++frame) {
        holds(SlowTargetAt(frame));
        raw.Step(SlowTargetAt(frame), kDt);
        engine.Step(SlowTargetAt(frame));
    }
    double rawSeconds = 0.0, engineSeconds = 0.0, heldSum = 0.0;
    for (auto _ : state) {
        const Vec3 target = SlowTargetAt(frame);
        heldSum += holds(target);
        state.SetIterationTime(StepInTurn(frame, raw, engine, target, rawSeconds, engineSeconds));
        ++frame;
    }
    const double updates = static_cast<double>(state.iterations());
    state.counters["raw_us_per_agent"] = rawSeconds / updates / n * 1e6;
    state.counters["us_per_agent"] = engineSeconds / updates / n * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["held"] = heldSum / updates;
    state.counters["searches_raw"] = raw.searches();
    state.counters["searches"] = engine.searches();
}

// Raw and engine step the same frames in turn, so a busy machine slows both
// alike; which goes first alternates. The reported time is the engine's.
void Crowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Vec3> starts = Starts(n);
    std::unique_ptr<NavMesh> rawMesh = NavMeshBuilder::Build(City());
    EngineChase engine(starts);
    if (!rawMesh || !engine.ok()) {
        state.SkipWithError("mesh build failed");
        return;
    }
    navbench::RawChase raw(*rawMesh, starts);
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        raw.Step(TargetAt(frame), kDt);
        engine.Step(TargetAt(frame));
    }
    double rawSeconds = 0.0, engineSeconds = 0.0;
    for (auto _ : state) {
        const Vec3 target = TargetAt(frame);
        state.SetIterationTime(StepInTurn(frame, raw, engine, target, rawSeconds, engineSeconds));
        ++frame;
    }
    const double updates = static_cast<double>(state.iterations());
    state.counters["raw_us_per_agent"] = rawSeconds / updates / n * 1e6;
    state.counters["us_per_agent"] = engineSeconds / updates / n * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["searches_raw"] = raw.searches();
    state.counters["searches"] = engine.searches();
}

// Same alternation for the build; raw Recast builds one tile after another.
// The engine builds twice a round: on its worker threads (wall and all
// threads' CPU time) and on one thread, the like-for-like against raw.
void Build(benchmark::State& state) {
    const NavMeshSource& city = state.range(0) == 0 ? TestCity() : DayCity();
    NavMeshBuildSettings one;
    one.threads = 1;
    double rawSeconds = 0.0, engineSeconds = 0.0, engineCpu = 0.0, oneSeconds = 0.0;
    int polys = 0, polysOne = 0, round = 0;
    for (auto _ : state) {
        auto timeRaw = [&] {
            const auto t0 = Clock::now();
            dtNavMesh* mesh = navbench::RawBuild(city, NavMeshBuildSettings{});
            rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            dtFreeNavMesh(mesh);
        };
        double engineBuild = 0.0;
        auto timeEngine = [&] {
            const double cpu0 = ProcessCpuSeconds();
            const auto t0 = Clock::now();
            auto mesh = NavMeshBuilder::Build(city);
            engineBuild = std::chrono::duration<double>(Clock::now() - t0).count();
            engineCpu += ProcessCpuSeconds() - cpu0;
            engineSeconds += engineBuild;
            polys = mesh ? mesh->polygonCount() : 0;
        };
        auto timeOne = [&] {
            const auto t0 = Clock::now();
            auto mesh = NavMeshBuilder::Build(city, one);
            oneSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            polysOne = mesh ? mesh->polygonCount() : 0;
        };
        if (round++ % 2 == 0) {
            timeRaw();
            timeOne();
            timeEngine();
        } else {
            timeEngine();
            timeOne();
            timeRaw();
        }
        state.SetIterationTime(engineBuild);
    }
    const double builds = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawSeconds / builds * 1e3;
    state.counters["ms"] = engineSeconds / builds * 1e3;
    state.counters["cpu_ms"] = engineCpu / builds * 1e3;
    state.counters["one_thread_ms"] = oneSeconds / builds * 1e3;
    state.counters["ratio"] = oneSeconds / rawSeconds;
    state.counters["polygons"] = polys;
    state.counters["same_mesh"] = polys == polysOne ? 1 : 0;
}

// Keeps the counters of each case's best repetition (lowest engine time).
class BestOfReporter : public benchmark::ConsoleReporter {
public:
    struct Best {
        double time = 0.0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Best> best;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            auto it = best.find(name);
            if (it != best.end() && it->second.time <= t) continue;
            Best& b = best[name];
            b.time = t;
            b.counters.clear();
            for (const auto& [k, c] : r.counters) b.counters[k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (int n : kCrowdSizes)
        benchmark::RegisterBenchmark("crowd", Crowd)->Arg(n)->Iterations(kFrames)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("clustered", Clustered)->Arg(100)->Iterations(kFrames)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("build", Build)->Arg(0)->Arg(1)->Iterations(4)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BestOfReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nCrowd update, microseconds per agent per update (%d frames, raw and engine interleaved):\n", kFrames);
    std::printf("%8s %12s %12s %8s\n", "agents", "raw dtCrowd", "engine", "ratio");
    for (int n : kCrowdSizes) {
        auto it = reporter.best.find("crowd/" + std::to_string(n));
        if (it == reporter.best.end()) continue;
        auto& c = it->second.counters;
        std::printf("%8d %12.2f %12.2f %7.2fx %s\n", n, c["raw_us_per_agent"], c["us_per_agent"], c["ratio"],
                    c["ratio"] <= 1.3 ? "(goal 1.3x: met)" : "(goal 1.3x: MISSED)");
    }
    if (auto it = reporter.best.find("clustered/100"); it != reporter.best.end()) {
        auto& c = it->second.counters;
        std::printf("%8s %12.2f %12.2f %7.2fx  (clustered: %.1f held a frame; searches raw %.0f, engine %.0f)\n", "100",
                    c["raw_us_per_agent"], c["us_per_agent"], c["ratio"], c["held"], c["searches_raw"], c["searches"]);
    }
    const char* cities[] = {"test city (20 x 20 blocks)", "largest authored day"};
    for (int k = 0; k < 2; ++k) {
        auto it = reporter.best.find("build/" + std::to_string(k));
        if (it == reporter.best.end()) continue;
        auto& c = it->second.counters;
        std::printf("\nMesh build, %s: engine %.1f ms wall, %.1f ms CPU over all threads %s\n"
                    "  one thread each: engine %.1f ms, raw Recast %.1f ms, ratio %.2fx; %.0f polygons%s\n",
                    cities[k], c["ms"], c["cpu_ms"], c["ms"] < 50.0 ? "(goal 50 ms: met)" : "(goal 50 ms: MISSED)",
                    c["one_thread_ms"], c["raw_ms"], c["ratio"], c["polygons"],
                    c["same_mesh"] > 0 ? "" : " (one-thread mesh differs!)");
    }
    return 0;
}
