// The first service's file sink and its dependency check on the task runner.
#include "FirstAnalyticsFileSink.h"

#include <exception>

#include "JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace engine::analytics {

// Appends each event as one JSON line on the calling thread, and separately probes the target
// folder on a worker thread. Starting a check joins the previous one, records the folder, then
// launches the worker, whose completion may call back into this object for the default app.
// Logging does not depend on the check: each event works out the path again, so a data folder set
// later takes effect at once.
std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::NoDataFolder: return "NoDataFolder";
        case DependencyStatus::FolderUnwritable: return "FolderUnwritable";
    }
    return "Unknown(" + std::to_string(static_cast<std::int32_t>(status)) + ")";
}

FirstAnalyticsFileSink::FirstAnalyticsFileSink(const Services& services)
    : services_(services), file_(services, kFileName, "the first service's events") {}

FirstAnalyticsFileSink::~FirstAnalyticsFileSink() { WaitForDependencyCheck(); }

void FirstAnalyticsFileSink::CheckAndFixDependenciesAsync(CheckCompletion done) {
    WaitForDependencyCheck();
    // Read on the main loop: the worker never touches the services.
    const std::string file = path();
    checkFolder_ = file.empty() ? std::string() : ParentFolder(file);
    std::shared_ptr<Files> files = services_.files;
    // What the appends need, asked of the files service they go through: the
    // folder, and the file open for appending (an existing file in a folder
    // that takes no new ones is fine; a missing one there is not).
    auto check = [this, file, files, done = std::move(done)] {
        DependencyStatus status = DependencyStatus::Available;
        if (file.empty() || !files) status = DependencyStatus::NoDataFolder;
        else if (!files->EnsureDirectory(ParentFolder(file)) || !files->AppendFile(file, {}))
            status = DependencyStatus::FolderUnwritable;
        if (!done) return;
        try {
            done(*this, status);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Analytics: the dependency check's completion failed: ") + e.what());
        }
    };
    // No runner, or a files service that takes calls from one thread only: the check is quick enough to make here.
    if (!services_.tasks || (files && !files->ThreadSafe() && !services_.tasks->pumped())) {
        check();
        return;
    }
    if (checkTasks_ != services_.tasks) {
        checkTasks_ = services_.tasks;
        checkLane_ = checkTasks_->NewLane();
    }
    check_ = checkTasks_->Post(checkLane_, std::move(check));
}

void FirstAnalyticsFileSink::WaitForDependencyCheck() {
    if (checkTasks_) checkTasks_->Wait(check_);
}

const AnalyticsApp& FirstAnalyticsFileSink::DefaultApp() {
    std::lock_guard lock(appMutex_);
    // Built once and then kept, so returned references stay valid. The folder is the one recorded
    // when the first call comes; later checks do not change it.
    if (!app_) app_ = AnalyticsApp{"[DEFAULT]", checkFolder_};
    return *app_;
}

std::string FirstAnalyticsFileSink::LogEvent(std::string_view name) {
    if (services_.dataPath.empty()) return {};
    const std::string time = services_.clock ? services_.clock->Now().ToIso8601() : std::string();
    file_.Add(JsonLinesFile::ObjectLine({{"time", time}, {"event", name}}));
    return {};
}

}  // namespace engine::analytics
