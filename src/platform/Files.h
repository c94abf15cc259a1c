// File operations of the game, behind an interface so tests can swap in a
// double (FakeFiles) and the desktop and headless hosts use DiskFiles.
// Every write of the game goes through WriteFileAtomic: after a failure the
// previous file is still there, whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FolderLock.h"

namespace engine {

// Outcome of a file operation; `error` names the path and the cause.
struct FileResult {
    std::string error;  ///< empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Outcome of a read. Only `missing` and `tooLarge` say anything about the
// file's content; any other error (no permission, a symlink loop, an I/O
// error, not a regular file) leaves it unknown, and the file may be good.
struct FileRead {
    std::string bytes;   ///< the file's content on success
    std::string error;   ///< empty on success
    bool missing = false;  ///< the file does not exist (error is set too)
    bool tooLarge = false;  ///< refused for its size (error is set too)
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class Files {
public:
    // Reads refuse files larger than this unless told otherwise.
    static constexpr std::size_t kDefaultMaxRead = 16u << 20;

    virtual ~Files() = default;

    // Replaces `path` with `bytes`: a temporary file in the same folder is
    // written, flushed to disk and renamed over the target, then the folder is
    // flushed. On failure the old file is untouched and no temporary remains;
    // the one exception is a failed flush of the folder after the rename: the
    // new file is then in place but may not survive a power cut, and the error
    // says so.
    virtual FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) = 0;
    // The whole file, refused with an error when it is larger than maxBytes.
    virtual FileRead ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxRead) = 0;
    // Creates the folder and its missing parents; fine when it exists.
    virtual FileResult EnsureDirectory(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Renames `from` to `to`, replacing `to` if it exists.
    virtual FileResult MoveFile(const std::string& from, const std::string& to) = 0;
    // Removes a file; fine when it does not exist.
    virtual FileResult RemoveFile(const std::string& path) = 0;
    // Makes `to` hold the content of `from`, replacing `to`: a second name for
    // the same file where the file system allows (cheap, and a later atomic
    // write of `from` leaves `to` with the old content), else a durable copy.
    virtual FileResult LinkFile(const std::string& from, const std::string& to);
    // Appends `bytes` to `path`, creating the file (its folder must exist).
    // Whole or nothing: after a failure the file has its earlier length, so no
    // part of `bytes` is left. Not flushed to disk; SyncFile does that.
    virtual FileResult AppendFile(const std::string& path, std::string_view bytes);
    // Flushes `path` and the folder that holds it (a new name, a rename) to
    // disk. Nothing to do where files live in memory.
    virtual FileResult SyncFile(const std::string& path);
    // The size of the file at `path` in bytes; -1 when there is none (or it
    // cannot be examined).
    virtual std::int64_t FileSize(const std::string& path);
    // Removes the temporary files that writes of `path` by an earlier run left
    // behind (a kill between creating and renaming one). Call before this
    // process writes `path`. Fine, and a no-op, where writes use no temporaries.
    virtual FileResult RemoveStaleTemporaries(const std::string& path);
    // True when calls may come from several threads at once (each call stands
    // alone, as on a disk), so a caller may write from a thread of its own.
    // Doubles that keep their files in plain containers say false.
    virtual bool ThreadSafe() const { return false; }
    // Takes `lock` on `folder` for as long as it lives, so a second process
    // on the folder is refused (FolderLock). Folders that are not on disk
    // need none: the default says held and takes nothing.
    virtual FolderLock::Result LockFolder(const std::string& folder, FolderLock& lock, std::string& error);
};

// The folder part of `path` ("a/b/c.json" -> "a/b"; "c.json" -> ".").
std::string ParentFolder(std::string_view path);

}  // namespace engine
