/*
 * Holds saved games in a map by name, checking the scripted error texts first, so a failed read or
 * write leaves the map alone. Write also logs the bytes it landed, while Put does not, so a test's
 * set-up never counts as a write.
 */
#include "support/MemorySavedGameStore.h"

namespace services {

ReadResult MemorySavedGameStore::Read(const std::string& name) {
    ReadResult r;
    if (!readError.empty()) {
        r.status = ReadStatus::Error;
        r.error = readError;
        return r;
    }
    auto it = entries.find(name);
    // An absent name returns the result as constructed, without the error text a scripted failure
    // carries.
    if (it == entries.end()) return r;
    r.status = ReadStatus::Ok;
    r.bytes = it->second.bytes;
    return r;
}

std::string MemorySavedGameStore::Description(const std::string& name) {
    auto it = entries.find(name);
    return it == entries.end() ? "" : it->second.description;
}

bool MemorySavedGameStore::Write(const std::string& name, const std::string& bytes, const std::string& description,
                                 std::string* error) {
    if (!writeError.empty()) {
        if (error) *error = writeError;
        return false;
    }
    entries[name] = Entry{bytes, description};
    writes.push_back(bytes);
    return true;
}

std::string MemorySavedGameStore::PutAside(const std::string& name, const std::string& bytes, std::string* error) {
    // Equal bytes are kept once, whatever the name: putting aside A, B, A gives the suffixes 1, 2,
    // 1.
    for (size_t i = 0; i < putAside.size(); ++i)
        if (putAside[i] == bytes) return "memory:" + name + ".unreadable-" + std::to_string(i + 1);
    putAside.push_back(bytes);
    return "memory:" + name + ".unreadable-" + std::to_string(putAside.size());
}

void MemorySavedGameStore::Put(const std::string& name, std::string bytes, std::string description) {
    entries[name] = Entry{std::move(bytes), std::move(description)};
}

std::string MemorySavedGameStore::Bytes(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? "" : it->second.bytes;
}

}  // namespace services
