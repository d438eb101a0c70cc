/*
 * Answers questions about the machine and the build, and carries out link and quit requests.
 * Overrides and the last opened link live in the world's ServiceContext, so worlds do not affect
 * each other; the measured memory size is shared by the whole process.
 */
#include "services/Device.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ServiceContext.h"

#ifndef QM_VERSION
#define QM_VERSION "0.0.0"
#endif

namespace services {

namespace {
int ReadMemInfoMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit) {
        // The file counts in kB, so 8192000 becomes 8000 MB.
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    // Assumed size when the file cannot be read or parsing stops before the entry is found.
    return 4096;
}
}  // namespace

int Device::SystemMemoryMB(engine::World& world) {
    if (int mb = ServiceContext::Of(world).memoryMB; mb > 0) return mb;
    // The machine's own size, the same for every world.
    static const int machine = ReadMemInfoMB();
    // Read once on the first call without an override, then reused.
    return machine;
}

void Device::OverrideMemoryMB(engine::World& world, int mb) { ServiceContext::Of(world).memoryMB = mb; }

std::string Device::ApplicationVersion(engine::World& world) {
    const std::string& v = ServiceContext::Of(world).applicationVersion;
    return v.empty() ? QM_VERSION : v;
}

void Device::OverrideApplicationVersion(engine::World& world, const std::string& version) {
    ServiceContext::Of(world).applicationVersion = version;
}

std::string Device::ApplicationIdentifier() { return "com.quellmarch.game"; }

void Device::OpenUrl(engine::World& world, const std::string& url) {
    ServiceContext::Of(world).lastOpenedUrl = url;
    engine::Log::Info("Open URL: " + url);
}

// The reference points into the world's context, so a later OpenUrl changes the text seen through
// it.
const std::string& Device::LastOpenedUrl(engine::World& world) { return ServiceContext::Of(world).lastOpenedUrl; }

void Device::Quit(engine::World& world) { world.Quit(); }

}  // namespace services
