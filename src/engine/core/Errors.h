#pragma once
// How an operation that can fail says so, everywhere in the engine and game:
//
//   bool Load(const std::string& path, std::string* error = nullptr);
//   std::shared_ptr<const T> LoadFromFile(const std::string& path, std::string* error);
//
// It returns false (or an empty pointer) and, when the caller passed one,
// writes a message naming what failed (a file, then a field) to *error; it
// leaves its outputs as they were. Readers of authored assets that can find
// more than one fault collect them as a list of AssetError instead, and hand
// the first one's text on through this convention. Exceptions never cross an
// engine callback (see GuardedCall).

#include <string>
#include <utility>

namespace engine {

// Writes message to *error when asked for; always false, to end the caller.
inline bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace engine
