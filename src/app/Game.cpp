#include "app/Game.h"

#include <cstdio>

#include "data/DataController.h"
#include "level/LoadingController.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiInput.h"
#include "scenes/Scenes.h"
#include "services/Files.h"
#include "services/ServiceContext.h"
#include "services/KeyValueStore.h"
#include "services/ServiceSettings.h"

#ifdef QM_HAVE_DESKTOP
#include "desktop/Frontend.h"
#endif

namespace Quellmarch::App {

namespace {

// Clicks from the command line, fed as the window's mouse feeds them: a press
// and a release at a pixel, rows counted from the top.
class ScriptedTaps final : public engine::Behaviour {
public:
    std::vector<Options::Tap> taps;

protected:
    void Update() override {
        const uint64_t frame = world().time.frameCount;
        for (const Options::Tap& t : taps) {
            if (static_cast<uint64_t>(t.frame) != frame) continue;
            const engine::Vec2 at(t.x, static_cast<float>(world().screen.height) - 1.0f - t.y);
            engine::UiInput::Get(world()).Tap(at, 0);
        }
    }
};

}  // namespace

int RunGame(const Options& options) {
    const services::Paths paths = options.dataDir.empty() ? services::Paths::FromEnvironment()
                                                          : services::Paths::UnderDataDir(options.dataDir);
    std::string error;
    if (!services::EnsureDirectory(paths.dataDir, &error) || !services::EnsureDirectory(paths.configDir, &error)) {
        std::fprintf(stderr, "quellmarch: %s\n", error.c_str());
        return 1;
    }
    // Held to the end of the run: a second game on the same folder would
    // race this one's saves and read its half-written files.
    services::DataFolderLock lock;
    std::string lockMessage;
    services::DataFolderLock::Result locked = lock.Acquire(paths.dataDir, &lockMessage);
    if (locked == services::DataFolderLock::Result::Busy) {
        std::fprintf(stderr, "quellmarch: %s\n", lockMessage.c_str());
        return kExitDataFolderBusy;
    }
    engine::Log::OpenFile(services::JoinPath(paths.dataDir, "quellmarch.log"));
    if (locked == services::DataFolderLock::Result::Held) {
        for (const std::string& dir : {paths.dataDir, paths.configDir}) {
            if (int n = services::RemoveStaleTemporaries(dir))
                engine::Log::Info("Removed " + std::to_string(n) + " temporary file(s) an earlier run left in " + dir);
        }
    } else {
        engine::Log::Warning(lockMessage);
    }

    services::ServiceSettings settings;
    settings.adsMode = services::ParseAdsMode(options.ads).value_or(services::AdsMode::Simulate);
    // Only a player's own window asks the internet; tests and tools never do.
    bool interactive = !options.headless && !options.frames;
    settings.probeUrl = options.probeUrl.value_or(interactive ? services::kPublicProbeUrl : "");

    const std::atomic<bool>& interrupted = engine::CatchInterrupts();

    int exitCode = 0;
    {
        engine::World world(options.seed);
        services::ServiceContext& context = services::ServiceContext::Of(world);
        context.paths = paths;
        context.settings = settings;
        if (options.memoryMB > 0) context.memoryMB = options.memoryMB;
        services::KeyValueStore::ResetDefault(world, services::JoinPath(paths.configDir, "settings.json"));
        Scenes::SceneSetup setup;
        setup.assetDir = Scenes::DefaultAssetDir();
        services::ParseSignInOutcome(options.signIn, setup.signIn);
        Scenes::RegisterAll(world, setup);
        if (!world.LoadScene(Scenes::kStart)) return 1;
        if (!Controllers::DataController::Instance(world)) {
            std::fprintf(stderr, "quellmarch: the start scene could not be built (see the line above)\n");
            return 1;
        }
        engine::Log::Info("Quellmarch started");
        if (!options.taps.empty()) {
            engine::GameObject* clicks = world.CreateObject("ScriptedTaps");
            clicks->AddComponent<ScriptedTaps>()->taps = options.taps;
            world.DontDestroyOnLoad(clicks);
        }
        if (options.day > 0) {
            Controllers::DataController* dc = Controllers::DataController::Instance(world);
            if (options.day > static_cast<int>(dc->levels.size())) {
                std::fprintf(stderr, "quellmarch: there is no day %d; days run from 1 to %zu\n", options.day,
                             dc->levels.size());
                return 1;
            }
            dc->selectedLevel = options.day - 1;
            world.LoadScene(Scenes::kDay);
            // Straight into the day: the loading screen has nothing to cover.
            if (auto* loading = Controllers::LoadingController::Instance(world)) loading->gameObject()->SetActive(false);
        }

        // Counted runs (tests, screenshots) and --fixed-step repeat exactly:
        // every frame is 1/60 s. A person playing gets the measured time.
        // Only counted runs go flat out; the rest keep to at most 60 frames a second.
        engine::SteadyClock clock;
        engine::FramePacing pacing;
        if (options.frames || options.fixedStep) pacing.fixedStep = engine::FrameDriver::kDefaultFixedStep;
        if (!options.frames) pacing.minFrameSeconds = 1.0 / 60.0;
        engine::FrameDriver driver(world, clock, pacing);
        driver.WatchInterrupt(&interrupted);

#ifdef QM_HAVE_DESKTOP
        if (!options.headless) {
            desktop::FrontendOptions fo;
            fo.frames = options.frames;
            fo.screenshotPath = options.screenshot;
            fo.hold = options.hold;
            exitCode = desktop::RunWindowed(world, driver, fo);
            if (exitCode != 0) return exitCode;
        }
#else
        if (!options.headless) engine::Log::Info("This build has no window; running headless");
#endif

        while (!world.hasQuit()) {  // headless, or after the window closed
            // The quit sequence runs at the end of the frame that asks for it.
            if (options.frames && driver.frames() + 1 >= static_cast<uint64_t>(*options.frames)) world.Quit();
            driver.Frame();
            driver.Pace();
        }
        engine::Log::Info("Quellmarch quit");
        services::KeyValueStore::Default(world).Flush();
    }
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace Quellmarch::App
