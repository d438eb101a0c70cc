#pragma once
// Runs a world in a window: platform events in, the frame drawn out, paced to
// the display and at most 60 frames a second.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class FrameDriver;
class World;
}

namespace desktop {

struct FrontendOptions {
    std::optional<int> frames;   // quit after this many frames
    std::string screenshotPath;  // write the last frame here as a PNG
    std::vector<std::string> hold;  // on-screen controls held down from the tenth frame on
    int width = 1280;
    int height = 720;
};

// Steps the world through the driver (which measures or fixes the frame
// time and honours interrupts) until it quits or the window closes. Returns
// the process exit code: 0, or 1 with a message when the window or the
// screenshot fails.
int RunWindowed(engine::World& world, engine::FrameDriver& driver, const FrontendOptions& options);

}  // namespace desktop
