#pragma once
// The device's key-value settings: typed values on a JSON file in the user's
// config folder. Changes stay in memory until Flush (on request, at quit and
// when the window loses focus), which writes the file atomically. A value
// stored with another type reads as the caller's default.
//
// Nothing on disk is lost to a bad read. An entry that cannot be used (wrong
// type, a number out of range) is logged and written back as it was until the
// key is set again. A file that cannot be used at all is left as it is and a
// copy kept beside it; one that cannot even be read is never written over.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"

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
    // A value that is not finite is refused (logged): it has no JSON form.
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
    // What went wrong reading the file at open, if anything. The store then
    // starts empty; the file is replaced at the next flush only when a copy
    // of it was kept (copyPath), and never when it could not be read.
    const std::string& loadError() const { return loadError_; }
    const std::string& copyPath() const { return copyPath_; }
    bool writeBlocked() const { return writeBlocked_; }

    // The file's form: parsing text (from the file, or a test) into an empty
    // store, and the document Flush writes. Parse returns false, with why,
    // when the text is not a JSON object at all.
    bool Parse(std::string_view text, std::string* why);
    std::string Serialize() const;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::string path_;
    std::map<std::string, Value> values_;
    std::map<std::string, engine::json::Value> unread_;  // entries kept as they are on disk
    bool dirty_ = false;
    bool writeBlocked_ = false;
    bool blockReported_ = false;
    std::string loadError_;
    std::string copyPath_;
};

// Flushes the default store when the application quits or loses focus.
class KeyValueStoreFlusher final : public engine::Behaviour {
protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace services
