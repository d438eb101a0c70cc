// Animator update cost: 200 animators on the four-layer test controller, a
// third idling and the rest walking, a tenth of them attacking and reloading
// every 20 frames, each with receivers for its events and a state script on
// its death and reload states. Goal: under 2 us per animator per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Times one phase of the animator system, called directly on a world that has been stepped once.
// All animators share a single controller loaded from JSON; their own parameters and triggers make
// them differ. Events flow from the animators into one EventSink per object, and the sinks are
// summed after the loop. If the controller cannot be loaded, the benchmark is skipped with the
// loader's message.
constexpr int kAnimators = 200;
constexpr float kFrame = 1.0f / 60.0f;

class EventSink final : public engine::Behaviour {
public:
    int received = 0;

protected:
    void Awake() override {
        auto* animator = GetComponent<engine::Animator>();
        // One receiver per event name, all adding to the same counter, so the total does not tell
        // which event fired.
        for (const char* name : {"Breathe", "Footstep", "AttackStart", "AttackHit", "AttackEnd", "DropMagazine",
                                 "PickMagazine", "Step"})
            animator->AddEventReceiver(this, name, [this](const engine::AnimationEvent&) { received++; });
    }
};

struct CountingScript final : engine::StateScript {
    int calls = 0;
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { calls++; }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override { calls++; }
};

void BM_AnimatorUpdate(benchmark::State& state) {
    std::string error;
    auto controller = engine::AnimatorController::Load(std::string(QM_ASSET_DIR) + "/animation/test_controller.json", &error);
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world(1);
    engine::StateScriptRegistry::Of(world).Register<CountingScript>("CountingScript");
    std::vector<engine::Animator*> animators;
    std::vector<EventSink*> sinks;
    for (int i = 0; i < kAnimators; ++i) {
        engine::GameObject* o = world.CreateObject("Walker " + std::to_string(i));
        auto* a = o->AddComponent<engine::Animator>();
        a->SetController(controller);
        sinks.push_back(o->AddComponent<EventSink>());
        // Indices 0, 3, ... 198 idle: 67 animators, against 133 that walk.
        a->SetFloat("Speed", i % 3 == 0 ? 0.0f : 1.0f);
        // Speeds run from 1.00 to 1.06 in seven steps, so animators triggered on the same frame do
        // not all attack at one pace.
        a->SetFloat("AttackSpeed", 1.0f + 0.01f * static_cast<float>(i % 7));
        animators.push_back(a);
    }
    // The first step's work stays out of the measured loop.
    world.Step(kFrame);
    auto* system = world.GetSystem<engine::AnimatorSystem>();
    // Hashed at compile time, so the loop passes plain integers and no string hashing is timed.
    static constexpr int kFire = engine::Animator::StringToHash("Fire");
    static constexpr int kReload = engine::Animator::StringToHash("Reload");
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 triggers animators 0, 10, ... 190; frame 20 triggers 1, 11, ... 191; frame 200
        // is back at 0. That is twenty animators at a time, and each one once in 200 frames.
        if (frame % 20 == 0)
            for (int i = (frame / 20) % 10; i < kAnimators; i += 10) {
                animators[i]->SetTrigger(kFire);
                animators[i]->SetTrigger(kReload);
            }
        system->Animation(world, kFrame);
        frame++;
    }
    long received = 0;
    for (auto* s : sinks) received += s->received;
    benchmark::DoNotOptimize(received);
    // The rate counts 200 animators per iteration and is then inverted, giving seconds per
    // animator per frame: a frame of 400 us shows as 2 us.
    state.counters["per_animator"] = benchmark::Counter(
        kAnimators, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(received) / static_cast<double>(frame > 0 ? frame : 1));
}

}  // namespace

BENCHMARK(BM_AnimatorUpdate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
