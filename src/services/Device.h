#pragma once
// The device the game runs on: memory size, application version, store links
// and quitting.

#include <string>

namespace engine {
class World;
}

namespace services {

class Device {
public:
    // System memory in MB; --memory-mb overrides what /proc/meminfo says.
    // Each as the world sees it (see ServiceContext).
    static int SystemMemoryMB(engine::World& world);
    static void OverrideMemoryMB(engine::World& world, int mb);  // 0 or less: read the machine again
    static std::string ApplicationVersion(engine::World& world);
    static void OverrideApplicationVersion(engine::World& world, const std::string& version);  // empty: the build's
    static std::string ApplicationIdentifier();
    // Logged only: this build never hands a link to a shell or browser.
    static void OpenUrl(engine::World& world, const std::string& url);
    static const std::string& LastOpenedUrl(engine::World& world);
    // Quits through the world's normal quit sequence.
    static void Quit(engine::World& world);
};

}  // namespace services
