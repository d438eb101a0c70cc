// Building the largest authored day's city (the day with the most cells once
// laid out): everything Build() does (layout, markers, the game path and its
// markers, placement, colliders, the navigation mesh on worker threads), and
// the world's teardown after it; the path builder on its own. Wall time per
// build, with the CPU time of every thread of the process beside it. Goal:
// under 100 ms in all, the path under 10 ms.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/GamePathBuilder.h"
#include "level/LevelContent.h"
#include "city/LargestDay.h"

namespace {

const Quellmarch::LevelScriptable& LargestDay() { return citybench::TheLargestDay().day; }

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BuildLargestDay(benchmark::State& state) {
    const auto& day = LargestDay();
    size_t objects = 0, markers = 0;
    double cpu = 0.0, teardown = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* o = Quellmarch::CreateLevelGenerator(*world);
        day.Configure(*o->GetComponent<engine::CityConfig>());
        auto* generator = o->GetComponent<engine::CityGenerator>();
        const double cpu0 = ProcessCpuSeconds();
        state.ResumeTiming();
        generator->Build();
        state.PauseTiming();
        objects = generator->cellObjects().size();
        markers = generator->markers().size();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        world.reset();
        teardown += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += ProcessCpuSeconds() - cpu0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["markers"] = static_cast<double>(markers);
    state.counters["cpu_ms"] = cpu / n * 1e3;  // every thread's, build and teardown
    state.counters["teardown_ms"] = teardown / n * 1e3;
    state.counters["cells"] = citybench::TheLargestDay().width * citybench::TheLargestDay().depth;
}
BENCHMARK(BM_BuildLargestDay)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_GamePathOfLargestDay(benchmark::State& state) {
    const auto& day = LargestDay();
    engine::World world;
    engine::GameObject* o = Quellmarch::CreateLevelGenerator(world);
    auto* config = o->GetComponent<engine::CityConfig>();
    day.Configure(*config);
    auto* builder = o->GetComponent<engine::CityBuilder>();
    auto* generator = o->GetComponent<engine::CityGenerator>();
    auto* path = o->GetComponent<Quellmarch::GamePathBuilder>();
    int length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        generator->random().Seed(config->seed);
        builder->BuildLayout(*config, generator->random());
        builder->EmitLayoutMarkers(*config, generator->random());
        state.ResumeTiming();
        path->OnMarkersEmitted(*generator, builder->model(), builder->markerList());
        length = path->GetPathLength();
    }
    state.counters["points"] = length;
    state.counters["junctions"] = static_cast<double>(path->junctions().size());
}
BENCHMARK(BM_GamePathOfLargestDay)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndMarkersOfLargestDay(benchmark::State& state) {
    const auto& day = LargestDay();
    engine::World world;
    engine::GameObject* o = Quellmarch::CreateLevelGenerator(world);
    auto* config = o->GetComponent<engine::CityConfig>();
    day.Configure(*config);
    auto* builder = o->GetComponent<engine::CityBuilder>();
    engine::Random random;
    for (auto _ : state) {
        random.Seed(config->seed);
        builder->BuildLayout(*config, random);
        builder->EmitLayoutMarkers(*config, random);
        benchmark::DoNotOptimize(builder->markers().size());
    }
}
BENCHMARK(BM_LayoutAndMarkersOfLargestDay)->Unit(benchmark::kMicrosecond);

// The biggest city the authored size ranges allow (22 by 22 cells), over a
// spread of seeds: the worst the path search meets.
void BM_BuildBiggestCity(benchmark::State& state) {
    uint32_t seed = 1;
    size_t junctions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* o = Quellmarch::CreateLevelGenerator(*world);
        auto* config = o->GetComponent<engine::CityConfig>();
        config->seed = seed++ % 64;
        config->minCitySize = config->maxCitySize = 22;
        auto* generator = o->GetComponent<engine::CityGenerator>();
        state.ResumeTiming();
        generator->Build();
        state.PauseTiming();
        junctions = std::max(junctions, o->GetComponent<Quellmarch::GamePathBuilder>()->junctions().size());
        state.ResumeTiming();
        world.reset();
    }
    state.counters["maxJunctions"] = static_cast<double>(junctions);
}
BENCHMARK(BM_BuildBiggestCity)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
