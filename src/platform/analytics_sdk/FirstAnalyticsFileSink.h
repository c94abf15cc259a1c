// The first analytics service as the game ships it: each event becomes one
// line of <data folder>/analytics/first_service.jsonl,
//   {"time":"<local ISO-8601 time>","event":"<name>"}
// with the time from the engine's clock service, written in batches through
// the engine's file service (AnalyticsFile: durable at a level's start and
// end and at quit). The dependency check is a task of the engine's task
// runner (a worker thread, or the frame's task phase when the runner is
// pumped): it makes the analytics folder and opens the file for appending, so
// FolderUnwritable means what it says: the events cannot be written.
// While the host has set no data folder, events have nowhere to go and are
// dropped (the check says so once, as NoDataFolder).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AnalyticsFile.h"
#include "FirstAnalyticsService.h"
#include "platform/TaskRunner.h"

namespace engine {
struct Services;
}

namespace engine::analytics {

class FirstAnalyticsFileSink : public FirstAnalyticsService {
public:
    static constexpr const char* kFileName = "first_service.jsonl";

    // Reads the data folder and the clock from `services` at each call; the
    // services must outlive the sink.
    explicit FirstAnalyticsFileSink(const Services& services);
    ~FirstAnalyticsFileSink() override;  // waits for a running check

    void CheckAndFixDependenciesAsync(CheckCompletion done) override;
    void WaitForDependencyCheck() override;
    const AnalyticsApp& DefaultApp() override;
    // Adds the event's line to the waiting batch; the write's failures are
    // logged by the file (once a run), so this returns empty.
    std::string LogEvent(std::string_view name) override;
    void Persist() override { file_.Commit(true); }

    // The file the events go to; empty while no data folder is set.
    std::string path() const { return file_.path(); }
    AnalyticsFile& file() { return file_; }

private:
    const Services& services_;
    std::shared_ptr<TaskRunner> checkTasks_;  // the runner the last check went to
    TaskRunner::Lane checkLane_;
    TaskRunner::Ticket check_;                // the last check's task
    std::string checkFolder_;    // analytics folder the last check was started for
    std::mutex appMutex_;        // DefaultApp may be called from the worker
    std::optional<AnalyticsApp> app_;
    AnalyticsFile file_;  // last: its destructor's commit reads nothing above
};

}  // namespace engine::analytics
