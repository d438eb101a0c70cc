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
    static int SystemMemoryMB();
    static void OverrideMemoryMB(int mb);  // 0 or less: read the machine again
    static std::string ApplicationVersion();
    static void OverrideApplicationVersion(const std::string& version);  // empty: the build's (tests)
    static std::string ApplicationIdentifier();
    // Logged only: this build never hands a link to a shell or browser.
    static void OpenUrl(const std::string& url);
    static const std::string& LastOpenedUrl();
    // Quits through the world's normal quit sequence.
    static void Quit(engine::World& world);
};

}  // namespace services
