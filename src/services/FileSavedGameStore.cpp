/*
 * Maps a saved game's name to two files in the saves folder and does all its reading and writing
 * through the helpers ReadFile, AtomicWriteFile and KeepAside. The description has a small JSON
 * file of its own, so a damaged or absent one costs only the description and not the game.
 */
#include "services/FileSavedGameStore.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace services {

FileSavedGameStore::FileSavedGameStore(std::string dataDir) : savesDir_(JoinPath(dataDir, "saves")) {}

std::string FileSavedGameStore::DataPath(const std::string& name) const { return JoinPath(savesDir_, name + ".json"); }

std::string FileSavedGameStore::MetaPath(const std::string& name) const {
    return JoinPath(savesDir_, name + ".meta.json");
}

ReadResult FileSavedGameStore::Read(const std::string& name) { return ReadFile(DataPath(name)); }

std::string FileSavedGameStore::Description(const std::string& name) {
    // A missing file, broken JSON or a description that is not a string all give an empty text.
    ReadResult r = ReadFile(MetaPath(name));
    if (r.status != ReadStatus::Ok) return "";
    auto doc = engine::json::Parse(r.bytes);
    if (!doc || !doc->is_object()) return "";
    auto it = doc->find("description");
    return it != doc->end() && it->is_string() ? it->get<std::string>() : "";
}

bool FileSavedGameStore::Write(const std::string& name, const std::string& bytes, const std::string& description,
                               std::string* error) {
    // The data goes first: when this write fails, the description on disk is untouched and still
    // belongs to the old data.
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
    return KeepAside(DataPath(name), bytes, error, &seam_);
}

}  // namespace services
