#pragma once
// Runs a world in a window: platform events in, the frame drawn out, paced to
// the display.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace desktop {

struct FrontendOptions {
    std::optional<int> frames;   // quit after this many frames
    std::string screenshotPath;  // write the last frame here as a PNG
    int width = 1280;
    int height = 720;
};

// Returns the process exit code: 0, or 1 with a message when the window or
// the screenshot fails.
int RunWindowed(engine::World& world, const FrontendOptions& options);

}  // namespace desktop
