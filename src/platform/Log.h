// The debug log and the error log. Every line goes into an in-memory buffer
// that tests read, exactly as given (nothing is prefixed), and:
//
//   kind                where else it goes
//   Log (debug)         the log file; stderr only with SetDebugOnStderr (--dev)
//   LogWarning          the log file and stderr
//   LogError            the log file and stderr
//
// On a terminal, stderr shows the lines' rich-text colour tags
// ("<color=cyan>...</color>") as terminal colours (not with NO_COLOR set);
// elsewhere, and in the file, the lines are as given. SetEcho(false) mutes
// stderr altogether (headless tests and tools).
//
// The log file is the desktop's player log: OpenFile keeps the previous run's
// file as <name>.prev.log, so the folder holds the last run and the one
// before, and a run writes at most kMaxFileBytes to it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    static void Log(std::string_view line);
    static void LogError(std::string_view line);
    static void LogWarning(std::string_view line);

    // What was logged since the last Clear, one entry a line (warnings with the debug lines).
    static const std::vector<std::string>& Lines();
    static const std::vector<std::string>& ErrorLines();
    static void Clear();
    // Headless runs keep stdout for the JSON summary; stderr echo can be muted.
    static void SetEcho(bool echo);
    // Debug lines on stderr too (developer runs); off by default.
    static void SetDebugOnStderr(bool on);
    // True when the buffer holds a line containing `text` (debug or error).
    static bool Contains(std::string_view text);

    static constexpr std::size_t kMaxFileBytes = 1u << 20;  ///< a run's share of the log file
    // Opens `path` as the log file (after keeping an earlier one as
    // <stem>.prev.log); empty on success, else why it could not be opened.
    static std::string OpenFile(const std::string& path);
    // Flushes and closes the log file (also done at exit).
    static void CloseFile();
    // The previous run's name for `path` ("a/fightgame.log" -> "a/fightgame.prev.log").
    static std::string PreviousFile(const std::string& path);
};

}  // namespace engine
