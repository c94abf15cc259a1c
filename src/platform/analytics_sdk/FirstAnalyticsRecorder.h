// Test double of the first analytics service: records the events logged,
// fails on request, and completes the dependency check when the test says so.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "FirstAnalyticsService.h"

namespace engine::analytics {

class FirstAnalyticsRecorder : public FirstAnalyticsService {
public:
    std::vector<std::string> events;      ///< names logged successfully, in order
    std::string failWith;                 ///< when set, LogEvent fails with this text...
    std::string failOnly;                 ///< ...and, when this is set too, only for this name
    int checksStarted = 0;                ///< CheckAndFixDependenciesAsync calls
    std::atomic<int> defaultAppCalls{0};  ///< DefaultApp calls, from any thread
    std::thread::id defaultAppThread;     ///< thread of the last DefaultApp call (read after CompleteCheck)

    void CheckAndFixDependenciesAsync(CheckCompletion done) override;
    void WaitForDependencyCheck() override {}
    const AnalyticsApp& DefaultApp() override;
    std::string LogEvent(std::string_view name) override;

    // Runs the pending check's completion with `status` on a worker thread and
    // waits for it. False when no check is pending.
    bool CompleteCheck(DependencyStatus status);

private:
    CheckCompletion pending_;
    AnalyticsApp app_;
};

}  // namespace engine::analytics
