#pragma once
// Saved games in memory, for tests: no files, faults on demand, and a record
// of every write in the order it landed.

#include <map>
#include <string>
#include <vector>

#include "services/SavedGameStore.h"

namespace services {

class MemorySavedGameStore final : public SavedGameStore {
public:
    struct Entry {
        std::string bytes;
        std::string description;
    };

    ReadResult Read(const std::string& name) override;
    std::string Description(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, const std::string& description,
               std::string* error) override;
    std::string PutAside(const std::string& name, const std::string& bytes, std::string* error) override;

    // Test set-up and inspection.
    void Put(const std::string& name, std::string bytes, std::string description = "");
    bool Has(const std::string& name) const { return entries.count(name) > 0; }
    std::string Bytes(const std::string& name) const;

    std::map<std::string, Entry> entries;
    std::vector<std::string> writes;        // bytes of each landed write, in order
    std::vector<std::string> putAside;      // copies kept aside, in order
    std::string readError;                  // not empty: reads fail with this text
    std::string writeError;                 // not empty: writes fail with this text
};

}  // namespace services
