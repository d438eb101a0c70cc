/*
 * Opens a path, checks through the open descriptor that it is a regular file within the limit, and
 * only then reads it into memory. Because the descriptor is checked and not the path, the file
 * examined is the file read. Bytes are returned only on success.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileRead Failed(const std::string& path, const std::string& why) {
    FileRead r;
    r.status = FileReadStatus::Error;
    r.error = path + ": " + why;
    return r;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file gives the default result: status Missing, with no error text.
        if (errno == ENOENT) return FileRead{};
        return Failed(path, std::strerror(errno));
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        // The message is built before close, which may change errno.
        FileRead r = Failed(path, std::strerror(errno));
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(path, std::string("is ") + KindOf(st.st_mode) + ", not a regular file");
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    // The limit is inclusive, and checking it here keeps an oversized file from reaching the
    // reserve below.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Failed(path, tooLarge);
    }
    FileRead r;
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Replacing r drops the bytes read so far, so a failure never hands back part of a
            // file.
            r = Failed(path, std::strerror(errno));
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Failed(path, tooLarge);
        }
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // An empty file gets here too, as Ok with no bytes.
    r.status = FileReadStatus::Ok;
    return r;
}

}  // namespace engine
