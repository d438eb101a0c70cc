#include "services/LocalOnlineServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "services/Files.h"

namespace services {

namespace {

// An installation id: 32 hex digits. Not game logic, so not from the world's streams.
std::string NewId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t r = rd();
        for (int k = 0; k < 8; ++k) {
            id.push_back(hex[r & 0xF]);
            r >>= 4;
        }
    }
    return id;
}

engine::json::Value ParameterValue(const AnalyticsValue& v) {
    engine::json::Value out = engine::json::Value::object();
    out["type"] = v.TypeName();
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, float>)
                out["value"] = engine::json::FloatForJson(x);
            else
                out["value"] = x;
        },
        v.value());
    return out;
}

// One write per line, so a line is never interleaved with another or half there.
std::string AppendLine(const std::string& dir, const std::string& path, const std::string& line) {
    std::string error;
    if (!EnsureDirectory(dir, &error)) return error;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return path + ": " + std::strerror(errno);
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(line.size())) error = path + ": write failed: " + std::strerror(errno);
    ::close(fd);
    return error;
}

}  // namespace

std::string AnalyticsEventLine(const std::string& name, const AnalyticsParameters& parameters, double time) {
    engine::json::Value line = engine::json::Value::object();
    line["name"] = name;
    engine::json::Value params = engine::json::Value::object();
    for (const auto& [key, value] : parameters) params[key] = ParameterValue(value);
    line["parameters"] = params;
    line["time"] = time;
    return engine::json::Dump(line);
}

LocalOnlineServices::LocalOnlineServices(std::string dataDir, std::function<double()> clock)
    : dataDir_(std::move(dataDir)), clock_(std::move(clock)) {}

std::string LocalOnlineServices::eventsPath() const { return JoinPath(dataDir_, "analytics.jsonl"); }
std::string LocalOnlineServices::idsPath() const { return JoinPath(dataDir_, "online-services.json"); }

void LocalOnlineServices::LoadIds() {
    const std::string path = idsPath();
    ReadResult r = ReadFile(path);
    if (r.status == ReadStatus::Missing) return;
    auto fail = [&](const std::string& why) {
        idsUnreadable_ = true;
        engine::Log::Error("Online services: " + why + "; ids of this run are not kept");
    };
    if (r.status == ReadStatus::Error) return fail(r.error);
    auto doc = engine::json::Parse(r.bytes);
    if (!doc || !doc->is_object()) return fail(path + ": not a JSON object");
    for (const char* field : {"playerId", "analyticsUserId"}) {
        auto it = doc->find(field);
        if (it == doc->end()) continue;
        if (!it->is_string() || it->get<std::string>().empty())
            return fail(path + ": " + field + " is not a non-empty text");
    }
    if (doc->contains("playerId")) storedPlayerId_ = (*doc)["playerId"].get<std::string>();
    if (doc->contains("analyticsUserId")) userId_ = (*doc)["analyticsUserId"].get<std::string>();
}

void LocalOnlineServices::SaveIds() {
    if (idsUnreadable_) return;
    engine::json::Value doc = engine::json::Value::object();
    if (!storedPlayerId_.empty()) doc["playerId"] = storedPlayerId_;
    doc["analyticsUserId"] = userId_;
    std::string error;
    // Not fatal: the ids hold for this run and a later run makes new ones.
    if (!AtomicWriteFile(idsPath(), engine::json::Dump(doc), &error))
        engine::Log::Error("Online services: ids not kept: " + error);
}

Status LocalOnlineServices::Initialize(const InitOptions& options) {
    if (initialized_) return Status::Ok();
    LoadIds();
    if (userId_.empty()) {
        userId_ = NewId();
        SaveIds();
    }
    environment_ = options.environmentName.empty() ? "production" : options.environmentName;
    initialized_ = true;
    return Status::Ok();
}

Status LocalOnlineServices::SignInAnonymously() {
    if (!initialized_) return Status::Fail("online services are not initialised");
    if (!playerId_.empty()) return Status::Ok();
    if (storedPlayerId_.empty()) {
        storedPlayerId_ = NewId();
        SaveIds();
    }
    playerId_ = storedPlayerId_;
    return Status::Ok();
}

Status LocalOnlineServices::SetCollectionEnabled(bool on) {
    if (!initialized_) return Status::Fail("online services are not initialised");
    collecting_ = on;
    return Status::Ok();
}

void LocalOnlineServices::RecordEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!collecting_) return;
    std::string line = AnalyticsEventLine(name, parameters, clock_ ? clock_() : 0.0) + "\n";
    const std::string path = eventsPath();
    std::string error = AppendLine(dataDir_, path, line);
    if (!error.empty()) {
        if (!writeErrorLogged_) engine::Log::Error("Analytics event not recorded: " + error);
        writeErrorLogged_ = true;
    } else {
        writeErrorLogged_ = false;
    }
}

}  // namespace services
