// Helpers shared by every Files implementation.
#include "Files.h"

namespace engine {

std::string ParentFolder(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

FileResult Files::LinkFile(const std::string& from, const std::string& to) {
    FileRead r = ReadFile(from);
    if (!r) return {r.error};
    return WriteFileAtomic(to, r.bytes);
}

FileResult Files::RemoveStaleTemporaries(const std::string&) { return {}; }

FolderLock::Result Files::LockFolder(const std::string&, FolderLock&, std::string&) { return FolderLock::Result::held; }

}  // namespace engine
