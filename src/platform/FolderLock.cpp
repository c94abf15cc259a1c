#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string& error) {
    if (fd_ >= 0) return Result::held;
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return Result::unavailable;
    }
    // A lock of the open file itself: a second open of the file, in this
    // process or another, is refused while this one holds it.
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            error = "the game is already running on the data folder \"" + folder + "\" (another process holds " +
                    path + ")";
            return Result::busy;
        }
        error = path + ": cannot be locked: " + std::strerror(e);
        return Result::unavailable;
    }
    fd_ = fd;
    return Result::held;
}

}  // namespace engine
