// In-memory Files double.
#include "FakeFiles.h"

namespace engine {

// A folder counts as existing when it was created or when a created folder or a stored file lies
// below it: with only "a/b" in `folders`, "a" exists too.
bool FakeFiles::FolderExists(const std::string& path) const {
    if (path == "." || path == "/") return true;
    if (folders.count(path)) return true;
    // The trailing slash keeps "save" from matching "saves/x.json".
    const std::string prefix = path + "/";
    for (const auto& f : folders)
        if (f.compare(0, prefix.size(), prefix) == 0) return true;
    for (const auto& [p, _] : files)
        if (p.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

FileResult FakeFiles::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    // Counted before the checks, so refused attempts use up the allowance too. AppendFile shares
    // the counter: with failWritesAfter = 2, attempts 1 and 2 may pass and the third fails.
    ++attemptedWrites_;
    if (!writeError.empty()) return {"cannot write '" + path + "': " + writeError};
    if (failWritesAfter >= 0 && attemptedWrites_ > failWritesAfter)
        return {"cannot write '" + path + "': No space left on device"};
    if (!FolderExists(ParentFolder(path))) return {"cannot write '" + path + "': No such file or directory"};
    files[path] = std::string(bytes);
    writes.push_back(path);
    return {};
}

FileRead FakeFiles::ReadFile(const std::string& path, std::size_t maxBytes) {
    FileRead r;
    auto it = files.find(path);
    // Scripted errors come first, so they need no entry in `files`; `missing` stays false, which
    // tells callers that the content is unknown rather than absent.
    if (auto e = readErrors.find(path); e != readErrors.end()) {
        r.error = "cannot read '" + path + "': " + e->second;
    } else if (it == files.end()) {
        r.missing = true;
        r.error = "cannot read '" + path + "': No such file or directory";
    } else if (it->second.size() > maxBytes) {
        r.tooLarge = true;
        r.error = "cannot read '" + path + "': larger than the limit of " + std::to_string(maxBytes) + " bytes";
    } else {
        r.bytes = it->second;
    }
    return r;
}

FileResult FakeFiles::EnsureDirectory(const std::string& path) {
    // Only the path itself is compared with the files; missing parents need no entries, since
    // FolderExists derives them from the prefix.
    if (files.count(path)) return {"cannot create folder '" + path + "': '" + path + "' is not a folder"};
    folders.insert(path);
    return {};
}

bool FakeFiles::Exists(const std::string& path) {
    // A path with a scripted read error is there but unreadable, so it exists even without
    // content.
    return files.count(path) || readErrors.count(path) || FolderExists(path);
}

// Moves ignore writeError and the write counter, so a file can be moved aside while writes are
// failing.
FileResult FakeFiles::MoveFile(const std::string& from, const std::string& to) {
    auto it = files.find(from);
    if (it == files.end()) return {"cannot move '" + from + "' to '" + to + "': No such file or directory"};
    if (from == to) return {};
    // Taken out before the erase, which destroys the entry.
    std::string content = std::move(it->second);
    files.erase(it);
    files[to] = std::move(content);
    return {};
}

FileResult FakeFiles::RemoveFile(const std::string& path) {
    files.erase(path);
    return {};
}

FileResult FakeFiles::LinkFile(const std::string& from, const std::string& to) {
    auto it = files.find(from);
    if (it == files.end()) return {"cannot link '" + from + "' to '" + to + "': No such file or directory"};
    // Copied by value, so a later write of `from` leaves `to` with the old content.
    if (from != to) files[to] = it->second;
    return {};
}

FileResult FakeFiles::AppendFile(const std::string& path, std::string_view bytes) {
    ++appendCalls;
    ++attemptedWrites_;
    const std::string cannot = "cannot append to '" + path + "': ";
    if (!writeError.empty()) return {cannot + writeError};
    if (failWritesAfter >= 0 && attemptedWrites_ > failWritesAfter) return {cannot + "No space left on device"};
    if (FolderExists(path)) return {cannot + "it is a folder"};
    if (!FolderExists(ParentFolder(path))) return {cannot + "No such file or directory"};
    auto it = files.find(path);
    if (it == files.end()) {
        // Reached only for a new file, so existing ones keep growing; the folder must match
        // exactly, and its subfolders are unaffected.
        if (!refuseNewFilesIn.empty() && ParentFolder(path) == refuseNewFilesIn) return {cannot + "Permission denied"};
        it = files.emplace(path, std::string()).first;
    }
    it->second.append(bytes);
    return {};
}

FileResult FakeFiles::SyncFile(const std::string&) {
    ++syncCalls;
    return {};
}

std::int64_t FakeFiles::FileSize(const std::string& path) {
    auto it = files.find(path);
    // An empty file gives 0, a missing one -1.
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
}

}  // namespace engine
