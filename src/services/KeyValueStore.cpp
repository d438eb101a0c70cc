/*
 * Keeps settings in memory as a map of typed values, with a second map for file entries it could
 * not use. The constructor loads the file, setters change the first map and mark the store dirty,
 * and Flush writes both maps back as one document. Loading also decides whether Flush may replace
 * the file: it may not when the file was unreadable, or was unusable and no copy could be kept.
 * KeyValueStoreFlusher ties Flush to the application's focus, pause and quit events.
 */
#include "services/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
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
    // The config folder is read only when the store is first made, so a later change of paths does
    // not move an open store, and one put in place by ResetDefault is kept.
    if (!s) s = std::make_unique<KeyValueStore>(JoinPath(context.paths.configDir, "settings.json"));
    return *s;
}

void KeyValueStore::ResetDefault(engine::World& world, std::string path) {
    // The old store is destroyed without a flush: its pending changes go with it, and references
    // obtained from Default must not be used afterwards.
    ServiceContext::Of(world).settingsStore = std::make_unique<KeyValueStore>(std::move(path));
}

void KeyValueStore::Load() {
    if (path_.empty()) return;
    ReadResult r = ReadFile(path_);
    // An absent or empty file is an ordinary first start: there is nothing to preserve, so no
    // error is set and writing stays allowed.
    if (r.status == ReadStatus::Missing || (r.status == ReadStatus::Ok && r.bytes.empty())) return;
    if (r.status == ReadStatus::Error) {
        // Nothing of it could be read, so nothing can be kept aside either.
        loadError_ = r.error;
        writeBlocked_ = true;
        engine::Log::Error("Settings could not be read: " + r.error +
                           "; the file is left as it is and settings changed in this run are not saved");
        return;
    }
    std::string why;
    if (Parse(r.bytes, &why)) return;
    loadError_ = path_ + ": " + why;
    std::string copyError;
    // This copy is what permits the next Flush to replace the file. Without it the original is the
    // only place the user's bytes exist, so writing is blocked for the life of the store.
    copyPath_ = KeepAside(path_, r.bytes, &copyError);
    if (copyPath_.empty()) {
        writeBlocked_ = true;
        engine::Log::Error("Settings could not be read: " + loadError_ + "; no copy could be kept (" + copyError +
                           "), so the file is left as it is and settings changed in this run are not saved");
        return;
    }
    engine::Log::Error("Settings could not be read: " + loadError_ + "; a copy is kept as " + copyPath_ +
                       " and the defaults apply");
}

bool KeyValueStore::Parse(std::string_view text, std::string* why) {
    values_.clear();
    unread_.clear();
    std::string error;
    auto doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        if (why) *why = doc ? "not a JSON object" : "not valid JSON (" + error + ")";
        return false;
    }
    // Stored as {"key": {"type": "int"|"float"|"string", "value": ...}}.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        // Both stay null when the entry is not an object or lacks the member, so one check below
        // covers every malformed shape.
        const engine::json::Value* type = nullptr;
        const engine::json::Value* value = nullptr;
        if (v.is_object()) {
            auto t = v.find("type");
            auto x = v.find("value");
            if (t != v.end()) type = &*t;
            if (x != v.end()) value = &*x;
        }
        std::string problem;
        if (!type || !value || !type->is_string()) {
            problem = "is not a typed value";
        } else if (*type == "int") {
            // The last test catches unsigned numbers too large for int64_t: 18446744073709551615
            // would convert to -1 and pass the range check before it.
            if (value->is_number_integer() && value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX &&
                !(value->is_number_unsigned() && value->get<uint64_t>() > INT32_MAX))
                values_[it.key()] = static_cast<int>(value->get<int64_t>());
            else
                problem = "is not a 32-bit integer";
        } else if (*type == "float") {
            // The range is checked as a double, before narrowing: 1e39 is finite as a double but
            // beyond the largest float, about 3.4e38. A whole number such as 2 is accepted too.
            double d = value->is_number() ? value->get<double>() : 0.0;
            if (value->is_number() && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
                values_[it.key()] = static_cast<float>(d);
            else
                problem = "is not a number in the range of a float";
        } else if (*type == "string") {
            if (value->is_string())
                values_[it.key()] = value->get<std::string>();
            else
                problem = "is not a text";
        } else {
            problem = "has the unknown type " + engine::json::Dump(*type);
        }
        if (problem.empty()) continue;
        engine::Log::Warning("Settings: " + it.key() + " in " + (path_.empty() ? "the settings" : path_) + " " +
                             problem + "; the default applies and the entry is kept as it is");
        // Getters and HasKey look only in values_, so to callers this key is absent; the entry
        // lives on just to be written back by Serialize.
        unread_[it.key()] = v;
    }
    return true;
}

std::string KeyValueStore::Serialize() const {
    engine::json::Value doc = engine::json::Value::object();
    auto value = values_.begin();
    auto kept = unread_.begin();
    // Both in key order, as one sorted document; a key set since wins over the entry kept.
    while (value != values_.end() || kept != unread_.end()) {
        // Merges two sorted maps. With "b" and "c" in values_ and "a" and "b" in unread_, "a"
        // comes from unread_, then the keys tie on "b", the kept entry is skipped and the set
        // value is written, and "c" follows.
        if (kept != unread_.end() && (value == values_.end() || kept->first < value->first)) {
            doc[kept->first] = kept->second;
            ++kept;
            continue;
        }
        if (kept != unread_.end() && kept->first == value->first) ++kept;
        engine::json::Value e = engine::json::Value::object();
        if (const int* i = std::get_if<int>(&value->second)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value->second)) {
            e["type"] = "float";
            e["value"] = engine::json::FloatForJson(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(value->second);
        }
        doc[value->first] = std::move(e);
        ++value;
    }
    return engine::json::Dump(doc);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    // The assignment replaces the type along with the value: a key that held a string now reads as
    // the default through GetString. An entry in unread_ under this key may stay, since Serialize
    // prefers values_.
    values_[key] = value;
    dirty_ = true;
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Settings: " + key + " cannot hold " + std::to_string(value) + "; it keeps its value");
        // Returns before dirty_ is touched, so a refused value causes no write.
        return;
    }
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
    // Types are not converted: a key stored as the float 2.0 gives defaultValue here, not 2.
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
    // Both maps must lose the key, or the entry kept from the file would come back at the next
    // flush. The sum makes both erasures run, where a short-circuiting "or" could skip the second.
    if (values_.erase(key) + unread_.erase(key)) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    unread_.clear();
    dirty_ = true;
}

bool KeyValueStore::Flush() {
    if (!dirty_) return true;
    // A store in memory only has nowhere to write, so its changes count as flushed.
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (writeBlocked_) {
        // dirty_ stays set, so each later Flush with changes fails as well, but the log gets the
        // message only once.
        if (!blockReported_) engine::Log::Error("Settings not saved: " + loadError_ + "; the file is left as it is");
        blockReported_ = true;
        return false;
    }
    std::string error;
    // On failure dirty_ stays set and the next Flush tries again with the whole document.
    if (!AtomicWriteFile(path_, Serialize(), &error)) {
        engine::Log::Error("Settings could not be saved: " + error);
        return false;
    }
    dirty_ = false;
    // The file now holds a good document, so the load error no longer applies. copyPath_ stays, as
    // the copy is still on disk.
    loadError_.clear();
    return true;
}

// Losing focus, pausing and quitting may follow one another; after the first successful flush the
// others find nothing dirty and return at once.
void KeyValueStoreFlusher::OnApplicationFocus(bool focused) {
    if (!focused) KeyValueStore::Default(world()).Flush();
}
void KeyValueStoreFlusher::OnApplicationPause(bool paused) {
    // A phone system may end a paused application without a quit event, so pausing has to save as
    // well.
    if (paused) KeyValueStore::Default(world()).Flush();
}
void KeyValueStoreFlusher::OnApplicationQuit() { KeyValueStore::Default(world()).Flush(); }

}  // namespace services
