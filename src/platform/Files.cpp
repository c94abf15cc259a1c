// Helpers shared by every Files implementation.
#include "Files.h"

namespace engine {

// Splits paths at the last slash and gives Files its default link, a read followed by an atomic
// write.
std::string ParentFolder(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

FileResult Files::LinkFile(const std::string& from, const std::string& to) {
    // Uses the default read limit, so a larger source fails before `to` is touched.
    FileRead r = ReadFile(from);
    if (!r) return {r.error};
    return WriteFileAtomic(to, r.bytes);
}

FileResult Files::RemoveStaleTemporaries(const std::string&) { return {}; }

FolderLock::Result Files::LockFolder(const std::string&, FolderLock&, std::string&) { return FolderLock::Result::held; }

// A rewrite of the whole file: right for doubles, too slow for a disk (DiskFiles appends).
FileResult Files::AppendFile(const std::string& path, std::string_view bytes) {
    FileRead r = ReadFile(path);
    if (!r && !r.missing) return {r.error};
    r.bytes.append(bytes);
    return WriteFileAtomic(path, r.bytes);
}

FileResult Files::SyncFile(const std::string&) { return {}; }

std::int64_t Files::FileSize(const std::string& path) {
    const FileRead r = ReadFile(path);
    return r ? static_cast<std::int64_t>(r.bytes.size()) : -1;
}

}  // namespace engine
