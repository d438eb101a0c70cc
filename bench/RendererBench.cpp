// Frame time of the renderer on the largest authored day, seen from the
// player's start, at the lowest and highest quality levels (1280 x 720).
// Run under a display, e.g. xvfb-run -a build/default/bench/renderer_bench

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>

#include "data/DataController.h"
#include "desktop/CanvasRenderer.h"
#include "desktop/GlRenderer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "scenes/Scenes.h"
#include "services/Files.h"

namespace {

// Draws one prepared day over and over into a hidden window, with the scene first and the canvases
// after it. Window, renderer and world are built once, on first use, and shared by both quality
// cases. The world is not stepped between frames, so every frame of a case draws the same moment.
// This constant counts days from one, while the level selection counts from zero.
constexpr int kLargestDay = 25;

// Members are destroyed in reverse order, so the world goes first, then the renderer, and the
// window last. Keep the window declared ahead of the renderer.
struct Stage {
    desktop::Window window;
    desktop::GlRenderer gl;
    std::unique_ptr<engine::World> world;
    bool ok = false;

    Stage() {
        engine::Log::SetMinimumStderrLevel(engine::LogLevel::Error);
        std::string dir = (std::filesystem::temp_directory_path() / "quellmarch-renderer-bench").string();
        desktop::WindowConfig c;
        c.hidden = true;
        c.vsync = false;
        std::string error;
        // The renderer is initialised only if the window opened. A failure of either returns with
        // ok still false and no world made.
        if (!window.Open(c, &error) || !gl.Init(&error)) return;
        world = std::make_unique<engine::World>(1);
        // Set before any scene is registered or loaded, so the scenes start with the temporary
        // folder as their data directory.
        services::CurrentPaths(*world) = services::Paths::UnderDataDir(dir);
        Quellmarch::Scenes::SceneSetup setup;
        setup.assetDir = Quellmarch::Scenes::DefaultAssetDir();
        Quellmarch::Scenes::RegisterAll(*world, setup);
        world->LoadScene(Quellmarch::Scenes::kStart);
        auto* dc = Quellmarch::Controllers::DataController::Instance(*world);
        if (!dc) return;
        // Day 25 is index 24. The choice must be made before the day scene is loaded on the next
        // line.
        dc->selectedLevel = kLargestDay - 1;
        world->LoadScene(Quellmarch::Scenes::kDay);
        for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
        ok = true;
    }
};

// The benchmark library may call a benchmark function several times while it settles the iteration
// count; the static keeps the costly set-up to one run.
Stage& TheStage() {
    static Stage s;
    return s;
}

void BM_RenderDay(benchmark::State& state) {
    Stage& s = TheStage();
    if (!s.ok) {
        state.SkipWithError("no display or no day scene (run under xvfb-run)");
        return;
    }
    // The world is shared between cases, so the level is set on each call and does not rest on
    // what the last case left.
    s.world->quality.SetQualityLevel(static_cast<int>(state.range(0)));
    desktop::SceneStats stats;
    for (auto _ : state) {
        stats = desktop::DrawScene(s.gl, *s.world, 1280, 720);
        s.gl.FinishScene();
        desktop::DrawCanvases(s.gl, *s.world);
        s.gl.EndFrame();
        glFinish();  // the frame is done, not just queued
    }
    state.counters["drawn"] = stats.drawn;
    state.counters["culled"] = stats.culled;
}

}  // namespace

BENCHMARK(BM_RenderDay)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
