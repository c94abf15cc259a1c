// The first analytics service: a dependency check-and-fix at start that
// completes on a worker thread, the default app, and events logged by bare
// name. FirstAnalyticsFileSink writes the events to the data folder;
// FirstAnalyticsRecorder is the test double.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine::analytics {

// Outcome of the dependency check; anything but Available is an error.
enum class DependencyStatus : std::int32_t {
    Available = 0,         ///< the service can record events
    NoDataFolder = 1,      ///< the host set no data folder: events have nowhere to go
    FolderUnwritable = 2,  ///< the analytics folder could not be created or written
};

// "Available", "NoDataFolder", "FolderUnwritable"; "Unknown(<n>)" for any other value.
std::string DependencyStatusName(DependencyStatus status);

// The service's default app: what a successful start-up obtains.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
    std::string folder;  ///< where its events are written; empty when nowhere
};

class FirstAnalyticsService {
public:
    // Called once per check, on a worker thread. The service outlives the call.
    using CheckCompletion = std::function<void(FirstAnalyticsService&, DependencyStatus)>;

    virtual ~FirstAnalyticsService() = default;

    // Starts the check-and-fix and returns at once; `done` runs on a worker
    // thread when it completes. Call from the main loop.
    virtual void CheckAndFixDependenciesAsync(CheckCompletion done) = 0;
    // Blocks until a started check has completed (hosts and tests).
    virtual void WaitForDependencyCheck() = 0;
    // The default app, made on first use. Safe from the check's worker thread.
    virtual const AnalyticsApp& DefaultApp() = 0;
    // Logs one event; returns empty on success, else what went wrong.
    [[nodiscard]] virtual std::string LogEvent(std::string_view name) = 0;
    // Makes the events logged so far durable (the engine calls it at a
    // level's start and end and at quit). Services that keep nothing back
    // have nothing to do.
    virtual void Persist() {}
};

}  // namespace engine::analytics
