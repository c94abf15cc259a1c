// POSIX appends for the analytics files, and their JSON lines (the only place
// the analytics layer includes nlohmann-json).
#include "JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/PosixIo.h"

namespace engine::analytics {
namespace {

std::string CannotAppend(const std::string& path, int err) {
    return "cannot append to '" + path + "': " + std::strerror(err);
}

}  // namespace

std::string JsonLinesFile::PathIn(const std::string& dataPath, std::string_view fileName) {
    if (dataPath.empty()) return {};
    return dataPath + "/" + kFolder + "/" + std::string(fileName);
}

std::string JsonLinesFile::EnsureFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // Make first, look after: the dependency check's worker may be making the
    // same folder, and a look before making it would take its fresh folder
    // for a file in the way.
    std::error_code made, seen;
    fs::create_directories(folder, made);
    if (fs::is_directory(folder, seen)) return {};
    if (fs::exists(folder, seen)) return "cannot create the folder '" + folder + "': a file of that name is in the way";
    return "cannot create the folder '" + folder + "': " + (made ? made.message() : std::string("it vanished"));
}

std::string JsonLinesFile::Append(const std::string& path, std::string_view lines) {
    if (auto err = EnsureFolder(ParentFolder(path)); !err.empty()) return err;
    // Non-blocking, so a FIFO at the path is refused below instead of waiting
    // for a reader; without a reader the open fails at once with ENXIO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return "cannot append to '" + path + "': " + PosixIo::NotARegularFile(st.st_mode);
        return CannotAppend(path, err);
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (known && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "cannot append to '" + path + "': " + PosixIo::NotARegularFile(st.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const off_t before = known ? st.st_size : -1;
    int err = PosixIo::WriteAll(fd, lines);
    if (err == 0) err = PosixIo::Fsync(fd);
    if (err != 0) {
        // A full disk can take part of the text: drop it, keep the whole lines before.
        if (before >= 0 && ::ftruncate(fd, before) != 0) { /* the error below says enough */ }
        ::close(fd);
        return CannotAppend(path, err);
    }
    if (::close(fd) != 0) return CannotAppend(path, errno);
    return {};
}

std::string JsonLinesFile::ObjectLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (const auto& [key, value] : members) obj[std::string(key)] = std::string(value);
    return obj.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace engine::analytics
