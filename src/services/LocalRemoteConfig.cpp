#include "services/LocalRemoteConfig.h"

#include "engine/core/Log.h"
#include "services/Files.h"

namespace services {

namespace {

// The object in the file, or why there is none (empty error: no file).
struct Loaded {
    std::optional<engine::json::Value> values;
    std::string bytes;
    std::string error;
};

Loaded LoadObject(const std::string& path) {
    Loaded out;
    ReadResult r = ReadFile(path);
    if (r.status == ReadStatus::Missing) return out;
    if (r.status == ReadStatus::Error) {
        out.error = r.error;
        return out;
    }
    std::string parseError;
    auto doc = engine::json::Parse(r.bytes, &parseError);
    if (!doc) {
        out.error = path + ": not valid JSON" + (parseError.empty() ? "" : " (" + parseError + ")");
    } else if (!doc->is_object()) {
        out.error = path + ": not a JSON object";
    } else {
        out.values = std::move(*doc);
        out.bytes = std::move(r.bytes);
    }
    return out;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(engine::World& world, std::string dataDir)
    : world_(world), dataDir_(std::move(dataDir)) {}

std::string LocalRemoteConfig::answerPath() const { return JoinPath(dataDir_, "remote-config.json"); }
std::string LocalRemoteConfig::cachePath() const { return JoinPath(dataDir_, "remote-config-cache.json"); }

void LocalRemoteConfig::FetchConfigs(const engine::json::Value&, const engine::json::Value&) {
    Loaded answer = LoadObject(answerPath());
    if (answer.values) {
        std::string error;
        if (!AtomicWriteFile(cachePath(), answer.bytes, &error))
            engine::Log::Error("Remote configuration cache not kept: " + error);
        Complete(world_, std::move(*answer.values), ConfigOrigin::Remote, answerPath(), "");
        return;
    }
    // A broken answer counts as a failed fetch: the cache stands in, and the
    // file stays for the player to mend.
    std::string why = answer.error.empty() ? "no answer (" + answerPath() + " does not exist)" : answer.error;
    if (!answer.error.empty()) engine::Log::Error("Remote configuration answer ignored: " + answer.error);
    Loaded cache = LoadObject(cachePath());
    if (cache.values) {
        Complete(world_, std::move(*cache.values), ConfigOrigin::Cached, cachePath(), why);
        return;
    }
    if (!cache.error.empty()) engine::Log::Error("Remote configuration cache ignored: " + cache.error);
    Complete(world_, engine::json::Value::object(), ConfigOrigin::Default, "defaults", why);
}

}  // namespace services
