// The debug and error logs: bounded buffers tests read, the log file, and
// stderr (coloured on a terminal).
#include "Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "TerminalColors.h"

namespace engine {
namespace {

enum class Kind { debug, warning, error };

struct Buffers {
    std::vector<std::string> lines, errors;
    bool echo = true;
    bool debugOnStderr = false;
    int colour = -1;  // stderr shows colours: -1 not yet asked
    std::FILE* file = nullptr;
    std::size_t fileBytes = 0;
    std::mutex mutex;  // tasks of the engine's runner may log
    static constexpr std::size_t kMax = 10000;  // keeps a long run's memory bounded
    ~Buffers() {
        if (file) std::fclose(file);
    }
};
Buffers& B() {
    static Buffers b;
    return b;
}

bool Colour(Buffers& b) {
    if (b.colour < 0) {
        const char* no = std::getenv("NO_COLOR");
        b.colour = ::isatty(STDERR_FILENO) && !(no && *no) ? 1 : 0;
    }
    return b.colour == 1;
}

void ToFile(Buffers& b, std::string_view line, Kind kind) {
    if (!b.file || b.fileBytes >= Debug::kMaxFileBytes) return;
    b.fileBytes += line.size() + 1;
    if (b.fileBytes >= Debug::kMaxFileBytes) {
        std::fputs("(the log stops here: this run has written its 1 MiB)\n", b.file);
        std::fflush(b.file);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), b.file);
    std::fputc('\n', b.file);
    // A crash keeps the errors; debug lines go out with the buffer.
    if (kind != Kind::debug) std::fflush(b.file);
}

// Appends to one of the buffers (dropping its older half when full), then the file and stderr.
void Write(std::vector<std::string>& v, std::string_view line, Kind kind) {
    Buffers& b = B();
    std::lock_guard lock(b.mutex);
    if (v.size() >= Buffers::kMax) v.erase(v.begin(), v.begin() + Buffers::kMax / 2);
    v.emplace_back(line);
    ToFile(b, line, kind);
    if (!b.echo || (kind == Kind::debug && !b.debugOnStderr)) return;
    if (Colour(b)) {
        const std::string shown = TerminalColors::FromRichText(line);
        std::fprintf(stderr, "%s\n", shown.c_str());
    } else {
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    }
}

}  // namespace

void Debug::Log(std::string_view line) { Write(B().lines, line, Kind::debug); }
void Debug::LogWarning(std::string_view line) { Write(B().lines, line, Kind::warning); }
void Debug::LogError(std::string_view line) { Write(B().errors, line, Kind::error); }
const std::vector<std::string>& Debug::Lines() { return B().lines; }
const std::vector<std::string>& Debug::ErrorLines() { return B().errors; }
void Debug::Clear() {
    std::lock_guard lock(B().mutex);
    B().lines.clear();
    B().errors.clear();
}
void Debug::SetEcho(bool echo) {
    std::lock_guard lock(B().mutex);
    B().echo = echo;
}
void Debug::SetDebugOnStderr(bool on) {
    std::lock_guard lock(B().mutex);
    B().debugOnStderr = on;
}
bool Debug::Contains(std::string_view text) {
    std::lock_guard lock(B().mutex);
    for (auto* v : {&B().lines, &B().errors})
        for (auto& l : *v)
            if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string Debug::PreviousFile(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".prev";
    return path.substr(0, dot) + ".prev" + path.substr(dot);
}

std::string Debug::OpenFile(const std::string& path) {
    CloseFile();
    // The last run's log becomes the previous one; the one before goes. Should
    // the rename fail, this run's lines follow the last run's in the same file.
    (void)std::rename(path.c_str(), PreviousFile(path).c_str());
    std::FILE* f = std::fopen(path.c_str(), "ae");
    if (!f) return "cannot open the log file '" + path + "': " + std::strerror(errno);
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    std::lock_guard lock(B().mutex);
    B().file = f;
    B().fileBytes = 0;
    return {};
}

void Debug::CloseFile() {
    std::lock_guard lock(B().mutex);
    if (B().file) std::fclose(B().file);
    B().file = nullptr;
}

}  // namespace engine
