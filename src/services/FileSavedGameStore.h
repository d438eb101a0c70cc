#pragma once
// Saved games as files: "<dataDir>/saves/<name>.json" holds the bytes and
// "<name>.meta.json" beside it the description. Every write is atomic.

#include <string>

#include "services/Files.h"
#include "services/SavedGameStore.h"

namespace services {

class FileSavedGameStore final : public SavedGameStore {
public:
    explicit FileSavedGameStore(std::string dataDir);

    ReadResult Read(const std::string& name) override;
    std::string Description(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, const std::string& description,
               std::string* error) override;
    std::string PutAside(const std::string& name, const std::string& bytes, std::string* error) override;

    std::string DataPath(const std::string& name) const;
    std::string MetaPath(const std::string& name) const;
    const std::string& savesDir() const { return savesDir_; }

    // Put between the steps of every write of this store (tests stop a write
    // where a crash would).
    void SetWriteSeam(WriteSeam seam) { seam_ = std::move(seam); }

private:
    std::string savesDir_;
    WriteSeam seam_;
};

}  // namespace services
