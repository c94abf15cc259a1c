// One analytics file: JSON lines appended to <data folder>/analytics/<name>
// through the engine's file service (an in-memory data folder keeps them in
// memory), in batches, as tasks of the engine's task runner. Lines wait in
// memory until a commit: one comes by itself once kBatchLines wait, and the
// services commit durably (appended and flushed to disk) at the points that
// matter: each send of the second service (a level's start and end) and quit.
//
// Rotation: before an append would take the file past kRotateBytes it is
// renamed <stem>.1.jsonl (the older .1 becomes .2, the older .2 is dropped),
// so a service keeps at most three files of whole lines, and a collector
// reading .2, .1 and the file in that order reads the lines oldest first.
//
// Failures come in runs (a full disk stays full): the first failed write of
// a run logs one error line naming the file and the cause, and the first good
// write after it one line; the lines not written are kept for the next write
// (the newest kMaxUnwrittenBytes of them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/TaskRunner.h"

namespace engine {
struct Services;
class Files;
}  // namespace engine

namespace engine::analytics {

class AnalyticsFile {
public:
    static constexpr std::size_t kBatchLines = 64;            ///< lines that make a commit by themselves
#if defined(__EMSCRIPTEN__)
    static constexpr std::int64_t kRotateBytes = 256 << 10;   ///< a browser's storage: nobody collects them there
#else
    static constexpr std::int64_t kRotateBytes = 4 << 20;     ///< a file grows to at most 4 MiB
#endif
    static constexpr int kOlderKept = 2;                      ///< rotated files kept beside it
    static constexpr std::size_t kMaxUnwrittenBytes = 1 << 20;  ///< kept while writes fail

    // Reads the data folder, the files service and the runner from `services`
    // at each commit; the services must outlive the file. `what` names it in
    // the log ("the first service's events").
    AnalyticsFile(const Services& services, std::string fileName, std::string what);
    ~AnalyticsFile();  // a durable commit of what waits, and waits for it

    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    // dataPath + "/analytics/" + fileName; empty while no data folder is set.
    std::string path() const;
    // The n-th older file of `path` ("a/first_service.jsonl", 1 -> "a/first_service.1.jsonl").
    static std::string RotatedPath(const std::string& path, int n);

    // Adds one line (ending in '\n'); main loop.
    void Add(std::string_view line);
    // Hands the waiting lines to the runner; `durable` also flushes the file
    // to disk. Without a data folder the lines are dropped. Main loop.
    void Commit(bool durable);
    // Returns once every commit handed over is done (pumped: does it here).
    void Wait();
    std::size_t waitingLines() const { return waitingLines_; }  ///< added, not yet committed
    std::size_t unwrittenBytes() const;                           ///< committed, kept after a failed write

private:
    struct Target;
    struct State;
    static void Write(State& state, const Target& to, std::string& batch, bool durable);

    const Services& services_;
    const std::string fileName_;
    std::shared_ptr<State> state_;  // shared with the tasks
    std::string waiting_;
    std::size_t waitingLines_ = 0;
    std::shared_ptr<TaskRunner> tasks_;  // the runner lane_ belongs to
    TaskRunner::Lane lane_;
    TaskRunner::Ticket last_;
};

}  // namespace engine::analytics
