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

// Regular files only, up to engine::kMaxFileBytes; anything else is an Error
// naming the path.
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

// Temporary files of atomic writes are hidden, named after their target and
// marked ".tmp". One left by a crash is removed at the next start.
bool IsTemporaryFileName(const std::string& name);
// Removes such files in dir and the folders right under it; how many went.
// Only for the holder of the folder's lock: another game's write may be under way.
int RemoveStaleTemporaries(const std::string& dir);

// One game at a time on a data folder: an exclusive lock on its ".lock" file,
// held until this object goes (the system drops it if the process dies).
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Busy when another process holds it. Unavailable (with why in message)
    // when the system cannot lock there at all, as on a folder the game may
    // only read: the run goes on, since it cannot write there either.
    enum class Result { Held, Busy, Unavailable };
    Result Acquire(const std::string& dataDir, std::string* message);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Keeps bytes that could not be used beside the file they came from, as
// "<stem>.unreadable-<n><extension>" (n from 1). The same bytes kept already
// are not kept twice. The copy's path, or empty with error.
std::string KeepAside(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                      const WriteSeam* seam = nullptr);

bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace services
