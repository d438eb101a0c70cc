#pragma once
// Where the offline games service keeps the bytes of its saved games.

#include <string>

#include "services/Files.h"

namespace services {

class SavedGameStore {
public:
    virtual ~SavedGameStore() = default;
    // Missing for a saved game never written; Error when it cannot be read.
    virtual ReadResult Read(const std::string& name) = 0;
    virtual std::string Description(const std::string& name) = 0;
    // Replaces bytes and description together; on failure the old ones stay.
    virtual bool Write(const std::string& name, const std::string& bytes, const std::string& description,
                       std::string* error) = 0;
    // Stores a copy beside the saved game without touching it; returns where.
    virtual std::string PutAside(const std::string& name, const std::string& bytes, std::string* error) = 0;
};

}  // namespace services
