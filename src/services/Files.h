#pragma once
// File plumbing for the stand-in services: where the user's data lives, atomic
// writes, and reads that tell "nothing there" from "could not read".

#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace services {

// Folders of a world's services. With --data-dir both point under that folder;
// otherwise $XDG_DATA_HOME/quellmarch and $XDG_CONFIG_HOME/quellmarch (or
// ~/.local/share and ~/.config).
struct Paths {
    std::string dataDir;
    std::string configDir;

    static Paths FromEnvironment();
    static Paths UnderDataDir(const std::string& dir);
};

// The paths the services of this world use (see ServiceContext).
Paths& CurrentPaths(engine::World& world);

enum class ReadStatus { Ok, Missing, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string error;  // for Error
};

ReadResult ReadFile(const std::string& path);

// A step a caller can put between the parts of an atomic write: tests use it
// to stop a write where a crash would.
struct WriteSeam {
    // Runs once the temporary file is written and flushed; false stops the
    // write there, before the rename, as a crash would.
    std::function<bool(const std::string& temporaryPath)> beforeRename;
};

// Writes through a temporary file in the same folder, flushed to disk, renamed
// over the target, then the folder flushed. On failure the old file stays and
// error says why.
bool AtomicWriteFile(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                     const WriteSeam* seam = nullptr);

bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace services
