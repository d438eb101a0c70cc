// Navigation benchmarks, each against raw Recast/Detour doing the same work in
// the same run, printed as ratios at the end:
//   crowd/N   N agents (25, 50, 100, 200) chase a target that walks the ring
//             road of a 20 x 20-block city: microseconds per agent per update
//             (goal: within 1.3x raw dtCrowd);
//   build     the navigation mesh of that city (goal: under 50 ms).
// Every run of a case steps the same frames from the same start, so raw and
// engine do identical simulations; the best repetition is reported, which is
// what survives a busy machine best.

#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 600;
constexpr int kCrowdSizes[] = {25, 50, 100, 200};

const NavMeshSource& City() {
    static const NavMeshSource city = navbench::MakeCity();
    return city;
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
    explicit EngineChase(const std::vector<Vec3>& starts) : nav_(world_.GetOrCreateSystem<NavigationSystem>()) {
        ok_ = nav_.BuildNavMesh(City());
        for (const Vec3& s : starts) {
            GameObject* go = world_.CreateObject("Zombie");
            go->transform().SetPosition(s);
            auto* a = go->AddComponent<NavMeshAgent>();
            a->obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
            agents_.push_back(a);
        }
    }
    bool ok() const { return ok_; }
    void Step(const Vec3& target) {
        for (NavMeshAgent* a : agents_) a->SetDestination(target);
        world_.Step(kDt);
    }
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
        auto timeRaw = [&] {
            const auto t0 = Clock::now();
            raw.Step(target, kDt);
            benchmark::DoNotOptimize(raw.positions().data());
            rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        double engineStep = 0.0;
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
        state.SetIterationTime(engineStep);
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
void Build(benchmark::State& state) {
    double rawSeconds = 0.0, engineSeconds = 0.0;
    int polys = 0, round = 0;
    for (auto _ : state) {
        auto timeRaw = [&] {
            const auto t0 = Clock::now();
            dtNavMesh* mesh = navbench::RawBuild(City(), NavMeshBuildSettings{});
            rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            dtFreeNavMesh(mesh);
        };
        double engineBuild = 0.0;
        auto timeEngine = [&] {
            const auto t0 = Clock::now();
            auto mesh = NavMeshBuilder::Build(City());
            engineBuild = std::chrono::duration<double>(Clock::now() - t0).count();
            engineSeconds += engineBuild;
            polys = mesh ? mesh->polygonCount() : 0;
        };
        if (round++ % 2 == 0) {
            timeRaw();
            timeEngine();
        } else {
            timeEngine();
            timeRaw();
        }
        state.SetIterationTime(engineBuild);
    }
    const double builds = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawSeconds / builds * 1e3;
    state.counters["ms"] = engineSeconds / builds * 1e3;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["polygons"] = polys;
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
    benchmark::RegisterBenchmark("build", Build)->Arg(0)->Iterations(4)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    auto it = reporter.best.find("build/0");
    if (it != reporter.best.end()) {
        auto& c = it->second.counters;
        std::printf("\nCity mesh build: engine %.1f ms, raw single-thread Recast %.1f ms, ratio %.2fx %s\n", c["ms"],
                    c["raw_ms"], c["ratio"], c["ms"] < 50.0 ? "(goal 50 ms: met)" : "(goal 50 ms: MISSED)");
    }
    return 0;
}
