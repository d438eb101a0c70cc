#include "services/KeyValueStore.h"

#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "services/Files.h"
#include "services/ServiceContext.h"

namespace services {

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { Load(); }

KeyValueStore& KeyValueStore::Default(engine::World& world) {
    ServiceContext& context = ServiceContext::Of(world);
    auto& s = context.settingsStore;
    if (!s) s = std::make_unique<KeyValueStore>(JoinPath(context.paths.configDir, "settings.json"));
    return *s;
}

void KeyValueStore::ResetDefault(engine::World& world, std::string path) {
    ServiceContext::Of(world).settingsStore = std::make_unique<KeyValueStore>(std::move(path));
}

void KeyValueStore::Load() {
    if (path_.empty()) return;
    ReadResult r = ReadFile(path_);
    if (r.status == ReadStatus::Missing || (r.status == ReadStatus::Ok && r.bytes.empty())) return;
    if (r.status == ReadStatus::Error) {
        loadError_ = r.error;
        engine::Log::Error("Settings could not be read: " + r.error);
        return;
    }
    auto doc = engine::json::Parse(r.bytes);
    if (!doc || !doc->is_object()) {
        loadError_ = path_ + ": not a JSON object";
        engine::Log::Error("Settings could not be read: " + loadError_);
        return;
    }
    // Stored as {"key": {"type": "int"|"float"|"string", "value": ...}}.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        if (!v.is_object() || !v.contains("type") || !v.contains("value") || !v["type"].is_string()) continue;
        std::string type = v["type"].get<std::string>();
        const auto& value = v["value"];
        if (type == "int" && value.is_number_integer()) {
            int64_t i = value.get<int64_t>();
            if (i >= INT32_MIN && i <= INT32_MAX) values_[it.key()] = static_cast<int>(i);
        } else if (type == "float" && value.is_number()) {
            values_[it.key()] = static_cast<float>(value.get<double>());
        } else if (type == "string" && value.is_string()) {
            values_[it.key()] = value.get<std::string>();
        }
    }
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool KeyValueStore::Flush() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    engine::json::Value doc = engine::json::Value::object();
    for (const auto& [key, value] : values_) {
        engine::json::Value e = engine::json::Value::object();
        if (const int* i = std::get_if<int>(&value)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            e["type"] = "float";
            e["value"] = engine::json::FloatForJson(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(value);
        }
        doc[key] = e;
    }
    std::string error;
    if (!AtomicWriteFile(path_, engine::json::Dump(doc), &error)) {
        engine::Log::Error("Settings could not be saved: " + error);
        return false;
    }
    dirty_ = false;
    loadError_.clear();
    return true;
}

void KeyValueStoreFlusher::OnApplicationFocus(bool focused) {
    if (!focused) KeyValueStore::Default(world()).Flush();
}
void KeyValueStoreFlusher::OnApplicationPause(bool paused) {
    if (paused) KeyValueStore::Default(world()).Flush();
}
void KeyValueStoreFlusher::OnApplicationQuit() { KeyValueStore::Default(world()).Flush(); }

}  // namespace services
