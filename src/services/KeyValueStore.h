#pragma once
// The device's key-value settings: typed values on a JSON file in the user's
// config folder. Changes stay in memory until Flush (on request, at quit and
// when the window loses focus), which writes the file atomically. A value
// stored with another type reads as the caller's default.

#include <map>
#include <string>
#include <variant>

#include "engine/core/Behaviour.h"

namespace services {

class KeyValueStore {
public:
    // path empty: memory only (tests).
    explicit KeyValueStore(std::string path = "");

    // The store the world's settings use; opened on first use from the
    // world's config folder (see ServiceContext).
    static KeyValueStore& Default(engine::World& world);
    // Reopen from a file (--data-dir, tests); empty: memory only.
    static void ResetDefault(engine::World& world, std::string path);

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes; false (and a log line) when the file cannot be written.
    bool Flush();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }
    // What went wrong reading the file at open, if anything (the store then starts empty
    // and leaves the unreadable file alone until the next flush).
    const std::string& loadError() const { return loadError_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::string loadError_;
};

// Flushes the default store when the application quits or loses focus.
class KeyValueStoreFlusher final : public engine::Behaviour {
protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace services
