// One process at a time on a data folder: an exclusive lock (flock) on the
// folder's instance.lock, held while the object lives. The kernel drops it
// when the process ends in any way, a kill included, so a lock is never left
// stale; the file itself stays and means nothing on its own.
#pragma once

#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result {
        held,         ///< this object holds the folder
        busy,         ///< another holder has it (`error` says so)
        unavailable,  ///< no lock file can be made there (a read-only folder); `error` says why
    };
    // Takes the lock on `folder` without waiting; a second call while held
    // changes nothing.
    Result Acquire(const std::string& folder, std::string& error);
    bool held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
