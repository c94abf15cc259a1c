// The first service's file sink and its dependency check on the task runner.
#include "FirstAnalyticsFileSink.h"

#include <unistd.h>

#include <exception>

#include "JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace engine::analytics {

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::NoDataFolder: return "NoDataFolder";
        case DependencyStatus::FolderUnwritable: return "FolderUnwritable";
    }
    return "Unknown(" + std::to_string(static_cast<std::int32_t>(status)) + ")";
}

FirstAnalyticsFileSink::FirstAnalyticsFileSink(const Services& services) : services_(services) {}

FirstAnalyticsFileSink::~FirstAnalyticsFileSink() { WaitForDependencyCheck(); }

std::string FirstAnalyticsFileSink::path() const { return JsonLinesFile::PathIn(services_.dataPath, kFileName); }

void FirstAnalyticsFileSink::CheckAndFixDependenciesAsync(CheckCompletion done) {
    WaitForDependencyCheck();
    // Read on the main loop: the worker never touches the services.
    checkFolder_ = services_.dataPath.empty() ? std::string() : ParentFolder(path());
    auto check = [this, folder = checkFolder_, done = std::move(done)] {
        DependencyStatus status = DependencyStatus::Available;
        if (folder.empty()) status = DependencyStatus::NoDataFolder;
        else if (!JsonLinesFile::EnsureFolder(folder).empty() || ::access(folder.c_str(), W_OK) != 0)
            status = DependencyStatus::FolderUnwritable;
        if (!done) return;
        try {
            done(*this, status);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Analytics: the dependency check's completion failed: ") + e.what());
        }
    };
    if (!services_.tasks) {  // no runner installed: the check is quick enough to make here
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
    if (!app_) app_ = AnalyticsApp{"[DEFAULT]", checkFolder_};
    return *app_;
}

std::string FirstAnalyticsFileSink::LogEvent(std::string_view name) {
    const std::string file = path();
    if (file.empty()) return {};
    const std::string time = services_.clock ? services_.clock->Now().ToIso8601() : std::string();
    return JsonLinesFile::Append(file, JsonLinesFile::ObjectLine({{"time", time}, {"event", name}}));
}

}  // namespace engine::analytics
