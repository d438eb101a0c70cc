#include "services/RemoteConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace services {

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "Default";
}

const engine::json::Value* IRemoteConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void IRemoteConfig::WrongType(const std::string& key, const char* wanted) const {
    engine::Log::Warning("Remote configuration " + source_ + ": " + key + " is not " + wanted +
                         "; the default is used");
}

bool IRemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

bool IRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_boolean()) {
        WrongType(key, "a bool");
        return defaultValue;
    }
    return v->get<bool>();
}

int IRemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number_integer()) {
        int64_t i = v->get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    WrongType(key, "a 32-bit integer");
    return defaultValue;
}

float IRemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    }
    WrongType(key, "a float");
    return defaultValue;
}

std::string IRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_string()) {
        WrongType(key, "a text");
        return defaultValue;
    }
    return v->get<std::string>();
}

std::string IRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    return engine::json::Dump(*v);
}

void IRemoteConfig::Complete(engine::World& world, engine::json::Value values, ConfigOrigin origin,
                             std::string source, std::string error) {
    std::weak_ptr<int> alive = alive_;
    world.Post([this, alive, values = std::move(values), origin, source = std::move(source),
                error = std::move(error)]() mutable {
        if (alive.expired()) return;
        values_ = values.is_object() ? std::move(values) : engine::json::Value::object();
        origin_ = origin;
        source_ = std::move(source);
        FetchResponse response{origin, std::move(error)};
        fetchCompleted(response);
    });
}

}  // namespace services
