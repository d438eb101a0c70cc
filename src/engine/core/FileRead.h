#pragma once
// Reading a whole file that came from outside the game (the player's data
// folder, authored assets). Only regular files are read, and only up to a
// size limit: a FIFO, a device or a directory in a file's place must give a
// clear error at once, not block start-up or exhaust memory.

#include <cstdint>
#include <string>

namespace engine {

// Large enough for any document the game writes or ships, many times over.
inline constexpr std::uint64_t kMaxFileBytes = 16u << 20;

enum class FileReadStatus { Ok, Missing, Error };

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    std::string error;  // for Error: the path and why
};

FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes = kMaxFileBytes);

}  // namespace engine
