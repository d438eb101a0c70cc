// Cost of the frame loop per component.
//   BM_FrameLoop/N      every component has fixed, frame and late updates
//                       that touch its own state, as light game components do;
//   BM_FrameLoopCity/N  the realistic case: N components, as a day's city
//                       holds (colliders, renderers, markers), of which one in
//                       thirty updates; the figure is per component held.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    int fixedTicks = 0;
    void FixedUpdate() override { fixedTicks++; }
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { angle *= 0.999f; }
};

// A component that only holds data: no hook of its own.
struct Prop : engine::Behaviour {
    float value = 0.0f;
};

// One that updates each frame only.
struct Walker : engine::Behaviour {
    float step = 0.0f;
    void Update() override { step += 0.5f; }
};

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = world.CreateObject("spinner");
        o->AddComponent<Spinner>();
    }
    world.Step(0.02f);  // starts
    for (auto _ : state) world.Step(0.02f);  // one fixed step a frame
    // Seconds per component update, shown in ns; the goal is under 50 ns.
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameLoopCity(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    int updating = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = world.CreateObject("thing");
        if (i % 30 == 0) {
            o->AddComponent<Walker>();
            ++updating;
        } else {
            o->AddComponent<Prop>();
        }
    }
    world.Step(0.02f);  // starts
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.counters["updating"] = updating;
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_FrameLoopCity)->Arg(4150)->Arg(20000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK_MAIN();
