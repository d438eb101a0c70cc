#include "services/FileSavedGameStore.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace services {

namespace {
constexpr int kMaxCopiesAside = 100;
}

FileSavedGameStore::FileSavedGameStore(std::string dataDir) : savesDir_(JoinPath(dataDir, "saves")) {}

std::string FileSavedGameStore::DataPath(const std::string& name) const { return JoinPath(savesDir_, name + ".json"); }

std::string FileSavedGameStore::MetaPath(const std::string& name) const {
    return JoinPath(savesDir_, name + ".meta.json");
}

ReadResult FileSavedGameStore::Read(const std::string& name) { return ReadFile(DataPath(name)); }

std::string FileSavedGameStore::Description(const std::string& name) {
    ReadResult r = ReadFile(MetaPath(name));
    if (r.status != ReadStatus::Ok) return "";
    auto doc = engine::json::Parse(r.bytes);
    if (!doc || !doc->is_object()) return "";
    auto it = doc->find("description");
    return it != doc->end() && it->is_string() ? it->get<std::string>() : "";
}

bool FileSavedGameStore::Write(const std::string& name, const std::string& bytes, const std::string& description,
                               std::string* error) {
    if (!AtomicWriteFile(DataPath(name), bytes, error, &seam_)) return false;
    engine::json::Value meta = engine::json::Value::object();
    meta["description"] = description;
    // The bytes have landed; a description that fails to is only reported.
    std::string metaError;
    if (!AtomicWriteFile(MetaPath(name), engine::json::Dump(meta), &metaError, &seam_))
        engine::Log::Warning("Saved game description could not be written: " + metaError);
    return true;
}

std::string FileSavedGameStore::PutAside(const std::string& name, const std::string& bytes, std::string* error) {
    // Pressing retry on the same broken document must not pile up copies.
    for (int i = 1; i <= kMaxCopiesAside; ++i) {
        std::string path = JoinPath(savesDir_, name + ".unreadable-" + std::to_string(i) + ".json");
        ReadResult existing = ReadFile(path);
        if (existing.status == ReadStatus::Ok && existing.bytes == bytes) return path;
        if (existing.status != ReadStatus::Missing) continue;
        if (!AtomicWriteFile(path, bytes, error, &seam_)) return "";
        return path;
    }
    if (error) *error = savesDir_ + ": too many copies of unreadable saved games kept already";
    return "";
}

}  // namespace services
