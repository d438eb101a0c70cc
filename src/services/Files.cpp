#include "services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/FileRead.h"

namespace services {

namespace {
bool g_crashBeforeRename = false;

std::string HomeFallback(const char* xdgVar, const char* homeSuffix) {
    const char* xdg = std::getenv(xdgVar);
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

Paths& CurrentPaths() {
    static Paths p = Paths::FromEnvironment();
    return p;
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec && !std::filesystem::is_directory(path)) {
        if (error) *error = path + ": " + ec.message();
        return false;
    }
    return true;
}

ReadResult ReadFile(const std::string& path) {
    engine::FileRead f = engine::ReadRegularFile(path);
    ReadResult r;
    r.status = f.status == engine::FileReadStatus::Ok        ? ReadStatus::Ok
               : f.status == engine::FileReadStatus::Missing ? ReadStatus::Missing
                                                             : ReadStatus::Error;
    r.bytes = std::move(f.bytes);
    r.error = std::move(f.error);
    return r;
}

void SimulateCrashBeforeRename(bool on) { g_crashBeforeRename = on; }

bool AtomicWriteFile(const std::string& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path target(path);
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    if (!EnsureDirectory(dir, error)) return false;
    std::string tmp = JoinPath(dir, "." + target.filename().string() + ".tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create temporary file");
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("write failed");
        }
        off += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync failed");
    }
    ::close(fd);
    if (g_crashBeforeRename) {
        g_crashBeforeRename = false;
        errno = EIO;
        return fail("simulated crash before rename");
    }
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
