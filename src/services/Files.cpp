/*
 * Path, read, write and lock helpers over POSIX calls and std::filesystem. AtomicWriteFile is the
 * centre: KeepAside writes its copies through it, and RemoveStaleTemporaries sweeps up the
 * temporary files it leaves when cut short. Hold a DataFolderLock before sweeping, because a
 * temporary file still being written looks just like an abandoned one. Failures come back as
 * return values, with the reason in a message the caller may ask for.
 */
#include "services/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/FileRead.h"

namespace services {

namespace {
// AtomicWriteFile builds names with this mark and IsTemporaryFileName looks for it, so files left
// under an earlier mark would no longer be recognised after a change.
constexpr const char* kTemporaryMark = ".tmp";

std::string HomeFallback(const char* xdgVar, const char* homeSuffix) {
    const char* xdg = std::getenv(xdgVar);
    // A variable set to an empty text counts as unset. Without XDG_DATA_HOME and with HOME at
    // "/h", the data folder is "/h/.local/share/quellmarch"; without HOME too, it lies under the
    // current folder.
    if (xdg && *xdg) return JoinPath(xdg, "quellmarch");
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? std::string(home) : std::string(".");
    return JoinPath(JoinPath(base, homeSuffix), "quellmarch");
}
}  // namespace

Paths Paths::FromEnvironment() {
    return Paths{HomeFallback("XDG_DATA_HOME", ".local/share"), HomeFallback("XDG_CONFIG_HOME", ".config")};
}

Paths Paths::UnderDataDir(const std::string& dir) { return Paths{dir, JoinPath(dir, "config")}; }

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    std::error_code typeError;
    // A reported error does not matter if the folder is there after all. The second error code
    // keeps this check from overwriting the reason in ec.
    if (ec && !std::filesystem::is_directory(path, typeError)) {
        if (error) *error = path + ": " + ec.message();
        return false;
    }
    return true;
}

ReadResult ReadFile(const std::string& path) {
    engine::FileRead f = engine::ReadRegularFile(path);
    ReadResult r;
    // Whatever is neither Ok nor Missing becomes Error, so a caller that starts afresh on Missing
    // does not do so over a file that exists but could not be read.
    r.status = f.status == engine::FileReadStatus::Ok        ? ReadStatus::Ok
               : f.status == engine::FileReadStatus::Missing ? ReadStatus::Missing
                                                             : ReadStatus::Error;
    r.bytes = std::move(f.bytes);
    r.error = std::move(f.error);
    return r;
}

std::string KeepAside(const std::string& path, const std::string& bytes, std::string* error, const WriteSeam* seam) {
    constexpr int kMaxCopies = 100;
    std::filesystem::path p(path);
    // For "saves/a.json" this is "saves/a.unreadable-", and the first copy becomes
    // "saves/a.unreadable-1.json".
    const std::string base = (p.parent_path() / p.stem()).string() + ".unreadable-";
    // Reading the same broken file at every start must not pile up copies.
    for (int i = 1; i <= kMaxCopies; ++i) {
        std::string copy = base + std::to_string(i) + p.extension().string();
        ReadResult existing = ReadFile(copy);
        if (existing.status == ReadStatus::Ok && existing.bytes == bytes) return copy;
        // A number whose file holds other bytes, or cannot be read, is taken: the next one is
        // tried, so no earlier copy is written over.
        if (existing.status != ReadStatus::Missing) continue;
        if (!AtomicWriteFile(copy, bytes, error, seam)) return "";
        return copy;
    }
    if (error) *error = path + ": too many copies of unreadable files kept already";
    return "";
}

bool IsTemporaryFileName(const std::string& name) {
    // The mark is searched for anywhere in the name because mkostemp's six characters follow it,
    // as in ".a.json.tmpQ1w2E3".
    return name.size() > 1 && name[0] == '.' && name.find(kTemporaryMark) != std::string::npos;
}

int RemoveStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    // The data folder and the folders the game makes in it; never deeper.
    auto it = std::filesystem::recursive_directory_iterator(dir, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Entries of dir itself have depth 0. A file in dir/saves has depth 1 and is still looked
        // at, but a folder found there is not entered.
        if (it.depth() >= 1) it.disable_recursion_pending();
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsTemporaryFileName(it->path().filename().string())) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) removed++;
    }
    return removed;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    // Resetting fd_ afterwards makes a second Release, or the destructor after one, do nothing.
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir, std::string* message) {
    // An flock lock belongs to the open file, not the process, so a second Acquire on the same
    // folder would find this object's own lock and answer Busy.
    Release();
    std::string path = JoinPath(dataDir, ".lock");
    // O_CLOEXEC keeps a started program from inheriting the descriptor and so holding the lock on
    // after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder the game may only read: an existing lock file still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (message) *message = path + ": cannot be opened (" + std::strerror(errno) + "); running without the lock";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            if (message) *message = "another Quellmarch is already running on the data folder " + dataDir;
            return Result::Busy;
        }
        if (message) *message = path + ": cannot be locked (" + std::strerror(e) + "); running without the lock";
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

bool AtomicWriteFile(const std::string& path, const std::string& bytes, std::string* error, const WriteSeam* seam) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path target(path);
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    if (!EnsureDirectory(dir, error)) return false;
    // A name of its own, so two writers never share a temporary file.
    std::string tmp = JoinPath(dir, "." + target.filename().string() + kTemporaryMark + "XXXXXX");
    // mkostemp replaces the six X in place, so tmp holds the real name from here on. The file
    // starts out open to its owner only, hence the wider mode set next.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create temporary file");
    ::fchmod(fd, 0644);
    size_t off = 0;
    while (off < bytes.size()) {
        // A write may take fewer bytes than asked, so off advances by what was taken and the loop
        // sends the rest. An interrupted call took nothing and is repeated. Empty bytes skip the
        // loop and give an empty file.
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("write failed");
        }
        off += static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync failed");
    }
    ::close(fd);
    // The temporary file stays behind here, as it would after a crash. No system call has failed,
    // so errno is set by hand for the message.
    if (seam && seam->beforeRename && !seam->beforeRename(tmp)) {
        errno = EIO;
        return fail("stopped before the rename");
    }
    // The rename replaces the target in one step only within one file system, which is why the
    // temporary file is made in the target's own folder.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("rename failed");
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace services
