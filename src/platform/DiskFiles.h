// Files on the local disk (POSIX): durable atomic replacement with fsync of
// the file and of its folder, reads with a size cap, appends.
#pragma once

#include "Files.h"

namespace engine {

class DiskFiles : public Files {
public:
    FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) override;
    FileRead ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxRead) override;
    FileResult EnsureDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    FileResult MoveFile(const std::string& from, const std::string& to) override;
    FileResult RemoveFile(const std::string& path) override;
    // A hard link renamed over `to`; a copy where links are refused.
    FileResult LinkFile(const std::string& from, const std::string& to) override;
    // One open, write and close; a FIFO or other non-regular file is refused
    // without waiting for a reader; a failed write is cut back.
    FileResult AppendFile(const std::string& path, std::string_view bytes) override;
    // fsync of the file, then of its folder.
    FileResult SyncFile(const std::string& path) override;
    std::int64_t FileSize(const std::string& path) override;
    // Removes "<name>.tmp-<pid>-<n>" beside `path` unless <pid> is another live process.
    FileResult RemoveStaleTemporaries(const std::string& path) override;
    FolderLock::Result LockFolder(const std::string& folder, FolderLock& lock, std::string& error) override {
        return lock.Acquire(folder, error);
    }
    // Every call is its own system calls; temporaries have unique names.
    bool ThreadSafe() const override { return true; }
};

}  // namespace engine
