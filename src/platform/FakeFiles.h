// In-memory Files for tests: a map of paths to contents, folders that must be
// created before files go into them (as on disk), and scripted failures.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files.h"

namespace engine {

class FakeFiles : public Files {
public:
    std::map<std::string, std::string> files;  ///< path -> content
    std::set<std::string> folders;             ///< created folders (their parents count as existing)
    std::string writeError;                    ///< when set, every write fails with this text
    int failWritesAfter = -1;                  ///< when >= 0, only this many writes succeed; later ones fail as on a full disk
    std::vector<std::string> writes;           ///< paths of the successful writes, in order
    int appendCalls = 0;                       ///< AppendFile calls
    int syncCalls = 0;                         ///< SyncFile calls (in memory there is nothing to flush)
    /// path -> cause ("Permission denied"): reads of that path fail so, as for a
    /// file that is there but cannot be read (root ignores permissions on disk)
    std::map<std::string, std::string> readErrors;

    FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) override;
    FileRead ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxRead) override;
    FileResult EnsureDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    FileResult MoveFile(const std::string& from, const std::string& to) override;
    FileResult RemoveFile(const std::string& path) override;
    // Copies the entry; like a hard link it needs no space, so it never fails as a full disk.
    FileResult LinkFile(const std::string& from, const std::string& to) override;
    // Fails as writes do (writeError, failWritesAfter, a missing folder); a path
    // under a created folder refuses a new file while `refuseNewFilesIn` names that folder.
    FileResult AppendFile(const std::string& path, std::string_view bytes) override;
    FileResult SyncFile(const std::string& path) override;
    std::int64_t FileSize(const std::string& path) override;
    std::string refuseNewFilesIn;  ///< a folder where existing files may grow but none may be made ("Permission denied")

private:
    bool FolderExists(const std::string& path) const;
    int attemptedWrites_ = 0;
};

}  // namespace engine
