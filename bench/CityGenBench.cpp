// Building the largest authored day's city: everything Build() does (layout,
// markers, the game path and its markers, placement), and the path builder
// on its own. Goal: under 100 ms in all, the path under 10 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/GamePathBuilder.h"
#include "level/LevelContent.h"

namespace {

const Quellmarch::LevelScriptable& LargestDay() {
    static Quellmarch::LevelScriptable day = [] {
        Quellmarch::LevelContent content;
        if (!content.Load(QM_ASSET_DIR)) std::abort();
        const Quellmarch::LevelScriptable* best = nullptr;
        for (const auto& d : content.levels.levels())
            if (!best || d.mapSize.y > best->mapSize.y ||
                (d.mapSize.y == best->mapSize.y && d.areas.size() > best->areas.size()))
                best = &d;
        return *best;
    }();
    return day;
}

void BM_BuildLargestDay(benchmark::State& state) {
    const auto& day = LargestDay();
    size_t objects = 0, markers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* o = Quellmarch::CreateLevelGenerator(*world);
        day.Configure(*o->GetComponent<engine::CityConfig>());
        auto* generator = o->GetComponent<engine::CityGenerator>();
        state.ResumeTiming();
        generator->Build();
        state.PauseTiming();
        objects = generator->cellObjects().size();
        markers = generator->markers().size();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["markers"] = static_cast<double>(markers);
}
BENCHMARK(BM_BuildLargestDay)->Unit(benchmark::kMillisecond);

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
        world.reset();
        state.ResumeTiming();
    }
    state.counters["maxJunctions"] = static_cast<double>(junctions);
}
BENCHMARK(BM_BuildBiggestCity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
