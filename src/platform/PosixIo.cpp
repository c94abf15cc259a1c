// POSIX write and fsync loops, and file-type reasons, shared by DiskFiles and
// the analytics files.
#include "PosixIo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace engine {

// Empty input returns 0 without a write call; after an error, earlier bytes may already be in the
// file.
int PosixIo::WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same range is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        // If write takes 4 of 10 bytes, the next pass starts at byte 4 with 6 left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

int PosixIo::Fsync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The final fallback also catches a regular file's mode, so callers must rule that out first.
std::string PosixIo::NotARegularFile(unsigned mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "not a regular file";
}

}  // namespace engine
