// Cost of the frame loop per component: every component has fixed, frame and
// late updates that touch its own state, as light game components do.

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

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
