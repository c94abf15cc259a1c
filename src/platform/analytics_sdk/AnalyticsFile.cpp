// An analytics file's batches, their task, rotation and failure runs.
#include "AnalyticsFile.h"

#include <mutex>
#include <utility>

#include "JsonLinesFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace engine::analytics {

// Where one commit goes, read on the main loop: the task never touches the services.
struct AnalyticsFile::Target {
    std::shared_ptr<Files> files;
    std::string folder, path;
};

// What the writes know; touched by one task at a time (or the main loop when
// the files service takes no calls from elsewhere), read by tests.
struct AnalyticsFile::State {
    std::string what;
    mutable std::mutex mutex;
    std::string unwritten;              // lines of failed writes, oldest first
    std::weak_ptr<Files> knownFiles;    // the service and path the rest is about
    std::string knownPath;
    std::int64_t size = -1;             // the file's size; -1: not looked at yet
    bool folderMade = false;
    bool dirty = false;                 // appended since the last flush
    bool failing = false;               // the last write failed: its run has been reported
};

AnalyticsFile::AnalyticsFile(const Services& services, std::string fileName, std::string what)
    : services_(services), fileName_(std::move(fileName)), state_(std::make_shared<State>()) {
    state_->what = std::move(what);
}

AnalyticsFile::~AnalyticsFile() {
    Commit(true);
    Wait();
}

std::string AnalyticsFile::path() const {
    return JsonLinesFile::PathIn(services_.dataPath, fileName_);
}

std::string AnalyticsFile::RotatedPath(const std::string& path, int n) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    const std::string num = "." + std::to_string(n);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + num;
    return path.substr(0, dot) + num + path.substr(dot);
}

void AnalyticsFile::Add(std::string_view line) {
    waiting_.append(line);
    if (++waitingLines_ >= kBatchLines) Commit(false);
}

std::size_t AnalyticsFile::unwrittenBytes() const {
    std::lock_guard lock(state_->mutex);
    return state_->unwritten.size();
}

void AnalyticsFile::Commit(bool durable) {
    if (waiting_.empty() && !durable) return;
    Target to;
    to.path = path();
    waitingLines_ = 0;
    if (to.path.empty()) {  // no data folder: nowhere to write
        waiting_.clear();
        return;
    }
    to.files = services_.files;
    to.folder = ParentFolder(to.path);
    std::shared_ptr<TaskRunner> tasks = services_.tasks;
    // A files service that takes calls from one thread only is written here,
    // unless the runner itself runs on this thread.
    if (!tasks || !to.files || (!tasks->pumped() && !to.files->ThreadSafe())) {
        if (to.files) Write(*state_, to, waiting_, durable);
        waiting_.clear();
        return;
    }
    if (tasks != tasks_) {
        Wait();  // what went to the old runner comes first
        tasks_ = tasks;
        lane_ = tasks_->NewLane();
    }
    last_ = tasks_->Post(lane_, [state = state_, to = std::move(to), batch = std::move(waiting_), durable]() mutable {
        Write(*state, to, batch, durable);
    });
    waiting_.clear();
}

void AnalyticsFile::Wait() {
    if (tasks_) tasks_->Wait(last_);
}

namespace {

// Keeps the newest whole lines of `text` within `limit` bytes.
void KeepNewest(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    const auto cut = text.find('\n', text.size() - limit - 1);
    text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
}

}  // namespace

void AnalyticsFile::Write(State& s, const Target& to, std::string& batch, bool durable) {
    std::lock_guard lock(s.mutex);
    Files& files = *to.files;
    if (s.knownFiles.lock() != to.files || s.knownPath != to.path) {
        s.knownFiles = to.files;
        s.knownPath = to.path;
        s.size = -1;
        s.folderMade = false;
        s.dirty = false;
    }
    s.unwritten.append(batch);
    batch.clear();
    auto fail = [&](const std::string& why) {
        if (!s.failing)
            Debug::LogError("Analytics: " + s.what + " not recorded: " + why +
                            "; they are kept in memory and tried again at the next write");
        s.failing = true;
        s.folderMade = false;
        s.size = -1;
        KeepNewest(s.unwritten, kMaxUnwrittenBytes);
    };
    if (s.unwritten.empty() && !(durable && s.dirty)) return;

    if (!s.folderMade) {
        if (FileResult r = files.EnsureDirectory(to.folder); !r) return fail(r.error);
        s.folderMade = true;
    }
    if (s.size < 0) s.size = std::max<std::int64_t>(0, files.FileSize(to.path));
    if (!s.unwritten.empty() && s.size > 0 && s.size + static_cast<std::int64_t>(s.unwritten.size()) > kRotateBytes) {
        // Oldest first: .1 becomes .2 (over the one dropped), then the file becomes .1.
        for (int n = kOlderKept; n >= 1; --n) {
            const std::string from = n == 1 ? to.path : RotatedPath(to.path, n - 1);
            if (files.FileSize(from) < 0) continue;
            if (FileResult r = files.MoveFile(from, RotatedPath(to.path, n)); !r) return fail(r.error);
        }
        s.size = 0;
        s.dirty = true;  // the renames want a flush of the folder
    }
    if (!s.unwritten.empty()) {
        if (FileResult r = files.AppendFile(to.path, s.unwritten); !r) return fail(r.error);
        s.size += static_cast<std::int64_t>(s.unwritten.size());
        s.unwritten.clear();
        s.dirty = true;
    }
    if (durable && s.dirty) {
        if (FileResult r = files.SyncFile(to.path); !r) return fail(r.error);
        s.dirty = false;
    }
    if (s.failing) Debug::Log("Analytics: " + s.what + " are recorded again in " + to.path);
    s.failing = false;
}

}  // namespace engine::analytics
