#include "desktop/Frontend.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "desktop/AudioBridge.h"
#include "desktop/AudioOutput.h"
#include "desktop/CanvasRenderer.h"
#include "desktop/DesktopInput.h"
#include "desktop/GlRenderer.h"
#include "desktop/Png.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace desktop {

namespace {

constexpr uint64_t kHoldFromFrame = 10;

void DrawFrame(GlRenderer& gl, engine::World& world, int width, int height) {
    DrawScene(gl, world, width, height);
    gl.FinishScene();
    CanvasStats drawn = DrawCanvases(gl, world);
    if (drawn.images + drawn.texts == 0) {
        // A scene without an interface of its own still says what it is.
        std::string title = "Quellmarch";
        gl.DrawRect(0, 0, static_cast<float>(width), 56, {0.08f, 0.09f, 0.1f, 0.85f});
        gl.DrawText(16, 14, title, 32, {0.95f, 0.85f, 0.55f, 1.0f});
        gl.DrawText(16 + gl.MeasureText(title, 32) + 16, 18, world.activeSceneName(), 22, {0.85f, 0.88f, 0.9f, 1.0f});
    }
    DrawAdvertOverlay(gl, world, width, height);
    gl.EndFrame();
}

}  // namespace

int RunWindowed(engine::World& world, engine::FrameDriver& driver, const FrontendOptions& options) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = !options.screenshotPath.empty();
    // A screenshot run must not wait on the display's refresh.
    config.vsync = options.screenshotPath.empty();
    Window window;
    std::string error;
    if (!window.Open(config, &error)) {
        std::fprintf(stderr, "quellmarch: %s (use --headless to run without a window)\n", error.c_str());
        return 1;
    }
    GlRenderer gl;
    if (!gl.Init(&error)) {
        std::fprintf(stderr, "quellmarch: %s\n", error.c_str());
        return 1;
    }
    world.screen.width = window.width();
    world.screen.height = window.height();
    AudioOutput audio;
    AudioBridge sounds;
    // Screenshot runs are silent; a machine without sound plays on silently.
    if (options.screenshotPath.empty() && !audio.Open(&error)) engine::Log::Warning("No sound: " + error);

    DesktopInput input;
    driver.Restart();  // opening the window took no game time
    uint64_t frame = 0;
    bool screenshotDone = false;
    while (!world.hasQuit()) {
        bool open = window.PollEvents([&](const SDL_Event& e) {
            input.HandleEvent(world, e, window.height());
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SetApplicationPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SetApplicationPause(false);
            }
        });
        world.screen.width = window.width();
        world.screen.height = window.height();
        input.Update(world);
        // Held once the scene's objects have started, so the press reaches them.
        if (frame >= kHoldFromFrame)
            for (const std::string& control : options.hold) input.SetHeld(world, control, true);
        if (!open) world.Quit();
        driver.Frame();
        frame++;
        if (world.hasQuit()) break;
        DrawFrame(gl, world, window.width(), window.height());
        if (audio.isOpen()) sounds.Update(world, audio);
        // The last frame is drawn (and kept) before the quit sequence empties the world.
        bool last = options.frames && frame >= static_cast<uint64_t>(*options.frames);
        if (last && !options.screenshotPath.empty()) {
            int w = 0, h = 0;
            std::vector<uint8_t> pixels = gl.ReadPixels(w, h);
            if (!WritePng(options.screenshotPath, w, h, pixels, &error)) {
                std::fprintf(stderr, "quellmarch: %s\n", error.c_str());
                return 1;
            }
            engine::Log::Info("Screenshot written to " + options.screenshotPath);
            screenshotDone = true;
        }
        if (last) world.Quit();
        window.Swap();
        // Vsync may be missing (Xvfb, some drivers): the driver keeps to its pace.
        driver.Pace();
    }
    if (!options.screenshotPath.empty() && !screenshotDone) {
        std::fprintf(stderr, "quellmarch: the game quit before the screenshot frame\n");
        return 1;
    }
    return 0;
}

}  // namespace desktop
