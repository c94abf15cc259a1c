// The first service's recorder.
#include "FirstAnalyticsRecorder.h"

namespace engine::analytics {

// Holds a started check's completion until CompleteCheck runs it on a temporary thread and joins
// that thread, so the caller can then read what the completion changed without a race. A second
// start before that replaces the held completion.
void FirstAnalyticsRecorder::CheckAndFixDependenciesAsync(CheckCompletion done) {
    ++checksStarted;
    pending_ = std::move(done);
}

const AnalyticsApp& FirstAnalyticsRecorder::DefaultApp() {
    ++defaultAppCalls;
    defaultAppThread = std::this_thread::get_id();
    return app_;
}

std::string FirstAnalyticsRecorder::LogEvent(std::string_view name) {
    if (!failWith.empty() && (failOnly.empty() || failOnly == name)) return failWith;
    events.emplace_back(name);
    return {};
}

bool FirstAnalyticsRecorder::CompleteCheck(DependencyStatus status) {
    if (!pending_) return false;
    // Moved out before it runs, so a completion that starts another check leaves that one pending.
    auto done = std::move(pending_);
    pending_ = nullptr;
    std::thread worker([&] { done(*this, status); });
    worker.join();
    return true;
}

}  // namespace engine::analytics
