// The debug log and the error log: each line goes to stderr (unless muted)
// and into an in-memory buffer that tests read. Lines are written exactly as
// given; nothing is prefixed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    static void Log(std::string_view line);
    static void LogError(std::string_view line);
    static void LogWarning(std::string_view line);

    // What was logged since the last Clear, one entry a line.
    static const std::vector<std::string>& Lines();
    static const std::vector<std::string>& ErrorLines();
    static void Clear();
    // Headless runs keep stdout for the JSON summary; stderr echo can be muted.
    static void SetEcho(bool echo);
    // True when the buffer holds a line containing `text` (debug or error).
    static bool Contains(std::string_view text);
};

}  // namespace engine
