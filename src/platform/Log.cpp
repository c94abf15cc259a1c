// The debug and error logs: lines on stderr and in bounded buffers tests read.
#include "Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct Buffers {
    std::vector<std::string> lines, errors;
    bool echo = true;
    std::mutex mutex;  // a worker thread may log (the analytics dependency check)
    static constexpr std::size_t kMax = 10000;  // keeps a long run's memory bounded
};
Buffers& B() {
    static Buffers b;
    return b;
}
// Appends to one of the buffers (dropping its older half when full) and echoes.
void Write(std::vector<std::string>& v, std::string_view line) {
    std::lock_guard lock(B().mutex);
    if (v.size() >= Buffers::kMax) v.erase(v.begin(), v.begin() + Buffers::kMax / 2);
    v.emplace_back(line);
    if (B().echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}
}  // namespace

void Debug::Log(std::string_view line) { Write(B().lines, line); }
void Debug::LogWarning(std::string_view line) { Log(line); }
void Debug::LogError(std::string_view line) { Write(B().errors, line); }
const std::vector<std::string>& Debug::Lines() { return B().lines; }
const std::vector<std::string>& Debug::ErrorLines() { return B().errors; }
void Debug::Clear() {
    std::lock_guard lock(B().mutex);
    B().lines.clear();
    B().errors.clear();
}
void Debug::SetEcho(bool echo) { B().echo = echo; }
bool Debug::Contains(std::string_view text) {
    std::lock_guard lock(B().mutex);
    for (auto* v : {&B().lines, &B().errors})
        for (auto& l : *v)
            if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
