#include "services/Device.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

#ifndef QM_VERSION
#define QM_VERSION "0.0.0"
#endif

namespace services {

namespace {
int g_memoryOverride = 0;
std::string g_lastUrl;
std::string g_versionOverride;

int ReadMemInfoMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    return 4096;
}
}  // namespace

int Device::SystemMemoryMB() {
    if (g_memoryOverride > 0) return g_memoryOverride;
    static int cached = ReadMemInfoMB();
    return cached;
}

void Device::OverrideMemoryMB(int mb) { g_memoryOverride = mb; }

std::string Device::ApplicationVersion() { return g_versionOverride.empty() ? QM_VERSION : g_versionOverride; }

void Device::OverrideApplicationVersion(const std::string& version) { g_versionOverride = version; }

std::string Device::ApplicationIdentifier() { return "com.quellmarch.game"; }

void Device::OpenUrl(const std::string& url) {
    g_lastUrl = url;
    engine::Log::Info("Open URL: " + url);
}

const std::string& Device::LastOpenedUrl() { return g_lastUrl; }

void Device::Quit(engine::World& world) { world.Quit(); }

}  // namespace services
