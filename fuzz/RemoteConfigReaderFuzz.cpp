// Feeds arbitrary bytes to the remote configuration as the answer file of a
// real data folder. No input may crash the fetch, the cache or the settings
// read from it; an answer taken is kept as the cache, and the cache alone
// gives the same values at the next start.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/RemoteConfigSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Files.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalOnlineServices.h"
#include "services/ServiceHub.h"

namespace {

std::string g_dir;

[[noreturn]] void Fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s\n  input: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

struct Fetched {
    services::ConfigOrigin origin = services::ConfigOrigin::Default;
    std::string values;  // every value the game reads, as text
};

// One start of the game's settings holder on the data folder: it fetches,
// the answer (or the cache) arrives on the next frame and it applies it.
Fetched Fetch() {
    engine::World world;
    services::ServiceHub& hub = services::ServiceHub::Of(world);
    hub.SetOnline(std::make_unique<services::LocalOnlineServices>(g_dir, nullptr));
    auto owned = std::make_unique<services::LocalRemoteConfig>(world, g_dir);
    services::LocalRemoteConfig& remote = *owned;
    hub.SetRemoteConfig(std::move(owned));
    Fetched out;
    bool answered = false;
    auto connection = remote.fetchCompleted.Connect([&](const services::FetchResponse& r) {
        answered = true;
        out.origin = r.origin;
    });
    auto* settings = world.CreateObject("RemoteConfigSettings")->AddComponent<Quellmarch::RemoteConfigSettings>();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    if (!answered) Fail("the fetch never answered", "");
    // The holder applies only a fresh answer; what the configuration itself
    // answers must not depend on whether it came fresh or from the cache.
    (void)settings;
    out.values = std::to_string(remote.GetBool("EnableAnalytics", false)) + "|" +
                 remote.GetString("AndroidVersion", "") + "|" + std::to_string(remote.GetBool("ForceUpdate", false)) +
                 "|" + std::to_string(remote.GetBool("MandatoryAds", false)) + "|" +
                 std::to_string(remote.GetInt("SomeCount", 0)) + "|" + std::to_string(remote.GetFloat("SomeRate", 0)) +
                 "|" + remote.GetJson("AnalyticsSettings", "{}");
    connection.Disconnect();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    // Every atomic write flushes to disk; memory-backed space keeps that quick.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
    g_dir = (base / ("qm-fuzz-remote-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(g_dir);
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(g_dir, e);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string answer = services::JoinPath(g_dir, "remote-config.json");
    const std::string cache = services::JoinPath(g_dir, "remote-config-cache.json");
    std::error_code ec;
    std::filesystem::remove(cache, ec);
    if (!services::AtomicWriteFile(answer, std::string(input))) Fail("the answer could not be written", input);

    Fetched first = Fetch();
    services::ReadResult kept = services::ReadFile(cache);
    if (first.origin == services::ConfigOrigin::Remote) {
        if (kept.status != services::ReadStatus::Ok || kept.bytes != input) Fail("a taken answer was not cached", input);
    } else if (kept.status != services::ReadStatus::Missing) {
        Fail("a refused answer was cached", input);
    }

    // The next start without an answer: the cache stands in with the same values.
    std::filesystem::remove(answer, ec);
    Fetched second = Fetch();
    if (first.origin == services::ConfigOrigin::Remote) {
        if (second.origin != services::ConfigOrigin::Cached) Fail("the cache was not used", input);
        if (second.values != first.values) Fail("the cache gives other values than the answer", input);
    }
    return 0;
}
