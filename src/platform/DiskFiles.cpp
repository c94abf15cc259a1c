// POSIX implementation of Files. The write sequence (temporary file, write,
// fsync, rename, fsync of the folder) is what survives kill -9 and power cuts;
// without the fsyncs a power cut can leave a file of the right size full of zeros.
#include "DiskFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "PosixIo.h"

namespace engine {
namespace {

std::string Quote(const std::string& path) { return "'" + path + "'"; }

// strerror_r: writes may run on a thread of their own, and strerror may share a buffer.
// The GNU form returns the text; the POSIX one (musl, the web build) fills buf.
[[maybe_unused]] const char* ErrnoText(const char* text, const char*) { return text; }
[[maybe_unused]] const char* ErrnoText(int status, const char* buf) { return status == 0 ? buf : "unknown error"; }
std::string Errno(int err) {
    char buf[128] = "";
    return ErrnoText(::strerror_r(err, buf, sizeof buf), buf);
}

constexpr std::string_view kTempMark = ".tmp-";

// Unique per process and call, so two writers never share a temporary. The
// pid in the name tells a later run whose temporary it is.
std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The pid of a temporary name "<pid>-<n>" (the part after ".tmp-"); 0 when it is not one.
pid_t TempOwner(std::string_view rest) {
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
    auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

}  // namespace

FileResult DiskFiles::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return {"cannot write " + Quote(path) + ": not a file path"};
    const std::string tmp = TempPathFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {"cannot write " + Quote(path) + ": " + Errno(errno) + " (creating the temporary file)"};

    auto fail = [&](int err, const char* step) {
        ::unlink(tmp.c_str());
        return FileResult{"cannot write " + Quote(path) + ": " + Errno(err) + " (" + step + ")"};
    };
    if (int err = PosixIo::WriteAll(fd, bytes)) {
        ::close(fd);
        return fail(err, "writing the temporary file");
    }
    if (int err = PosixIo::Fsync(fd)) {
        ::close(fd);
        return fail(err, "flushing the temporary file");
    }
    if (::close(fd) != 0) return fail(errno, "closing the temporary file");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno, "renaming over the target");

    // The rename is only durable once the folder's entry is on disk. Some file
    // systems cannot sync a folder (EINVAL); the file itself is in place then.
    const std::string folder = ParentFolder(path);
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        const int err = PosixIo::Fsync(dfd);
        ::close(dfd);
        if (err != 0 && err != EINVAL)
            return {"wrote " + Quote(path) + " but could not flush its folder: " + Errno(err)};
    }
    return {};
}

FileRead DiskFiles::ReadFile(const std::string& path, std::size_t maxBytes) {
    FileRead r;
    // Non-blocking, so a FIFO at the path is refused below instead of waiting
    // for a writer that never comes; the type is checked before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.missing = errno == ENOENT;
        r.error = "cannot read " + Quote(path) + ": " + Errno(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = "cannot read " + Quote(path) + ": " + Errno(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = "cannot read " + Quote(path) + ": " + PosixIo::NotARegularFile(st.st_mode);
        return r;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto tooBig = [&] {
        r.bytes.clear();
        r.tooLarge = true;
        r.error = "cannot read " + Quote(path) + ": larger than the limit of " + std::to_string(maxBytes) + " bytes";
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        tooBig();
        return r;
    }
    // Read to the end rather than trusting the size: the file may have grown.
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.bytes.clear();
            r.error = "cannot read " + Quote(path) + ": " + Errno(errno);
            break;
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            tooBig();
            break;
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

FileResult DiskFiles::EnsureDirectory(const std::string& path) {
    if (path.empty()) return {"cannot create a folder with an empty path"};
    // Walk the components so the error names the one that failed.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        const std::string part = path.substr(0, pos);
        if (part.empty() || part == "/") continue;
        if (::mkdir(part.c_str(), 0755) == 0) continue;
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (err == EEXIST && ::lstat(part.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // A symbolic link whose target is gone (or loops): say so, not "File exists".
            char target[4096];
            const ssize_t n = ::readlink(part.c_str(), target, sizeof target - 1);
            const std::string to = n >= 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("?");
            return {"cannot create folder " + Quote(path) + ": " + Quote(part) + " is a symbolic link to " + Quote(to) +
                    ", which is not a folder that exists"};
        }
        if (err == EEXIST) return {"cannot create folder " + Quote(path) + ": " + Quote(part) + " is not a folder"};
        return {"cannot create folder " + Quote(path) + ": " + Errno(err) + " at " + Quote(part)};
    }
    return {};
}

FileResult DiskFiles::AppendFile(const std::string& path, std::string_view bytes) {
    const std::string cannot = "cannot append to " + Quote(path) + ": ";
    // Non-blocking, so a FIFO at the path is refused below instead of waiting
    // for a reader; without a reader the open fails at once with ENXIO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd < 0) {
        const int err = errno;
        if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return {cannot + PosixIo::NotARegularFile(st.st_mode)};
        return {cannot + Errno(err)};
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (known && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {cannot + PosixIo::NotARegularFile(st.st_mode)};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (const int err = PosixIo::WriteAll(fd, bytes)) {
        // A full disk can take part of the text: drop it, keep what was there.
        if (known && ::ftruncate(fd, st.st_size) != 0) { /* the error below says enough */ }
        ::close(fd);
        return {cannot + Errno(err)};
    }
    if (::close(fd) != 0) return {cannot + Errno(errno)};
    return {};
}

FileResult DiskFiles::SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {"cannot flush " + Quote(path) + ": " + Errno(errno)};
    int err = PosixIo::Fsync(fd);
    ::close(fd);
    if (err != 0 && err != EINVAL) return {"cannot flush " + Quote(path) + ": " + Errno(err)};
    const int dfd = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        err = PosixIo::Fsync(dfd);
        ::close(dfd);
        if (err != 0 && err != EINVAL) return {"cannot flush the folder of " + Quote(path) + ": " + Errno(err)};
    }
    return {};
}

std::int64_t DiskFiles::FileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool DiskFiles::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileResult DiskFiles::MoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return {"cannot move " + Quote(from) + " to " + Quote(to) + ": " + Errno(errno)};
    return {};
}

FileResult DiskFiles::RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {"cannot remove " + Quote(path) + ": " + Errno(errno)};
    return {};
}

FileResult DiskFiles::LinkFile(const std::string& from, const std::string& to) {
    if (from == to) return {};
    // Already two names of one file: nothing to do, and rename() between two
    // such names succeeds without removing the temporary.
    struct stat a {}, b {};
    if (::stat(from.c_str(), &a) == 0 && ::stat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return {};
    // Link to a fresh name, then rename over the target: `to` is always either
    // its old file or the new one, never missing half-way.
    const std::string tmp = TempPathFor(to);
    if (::link(from.c_str(), tmp.c_str()) != 0) {
        const int err = errno;
        if (err == ENOENT) return {"cannot link " + Quote(from) + " to " + Quote(to) + ": " + Errno(err)};
        return Files::LinkFile(from, to);  // no hard links here (EPERM, EXDEV, ...): copy
    }
    if (::rename(tmp.c_str(), to.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return {"cannot link " + Quote(from) + " to " + Quote(to) + ": " + Errno(err) + " (renaming over the target)"};
    }
    ::unlink(tmp.c_str());  // gone after a real rename; left if `to` became `from`'s second name meanwhile
    return {};
}

FileResult DiskFiles::RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = ParentFolder(path);
    const auto slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + std::string(kTempMark);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        if (errno == ENOENT) return {};
        return {"cannot look for stale temporaries in " + Quote(folder) + ": " + Errno(errno)};
    }
    std::string error;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        const pid_t owner = TempOwner(name.substr(prefix.size()));
        if (owner <= 0) continue;  // not a name this code makes
        // A live other process may be writing it still; our own are all stale,
        // since this runs before our first write.
        if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno == EPERM)) continue;
        const std::string stale = folder + "/" + std::string(name);
        if (::unlink(stale.c_str()) != 0 && errno != ENOENT && error.empty())
            error = "cannot remove the stale temporary " + Quote(stale) + ": " + Errno(errno);
    }
    ::closedir(dir);
    return {error};
}

}  // namespace engine
