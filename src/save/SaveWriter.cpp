// The save file's write step and its task on the engine's runner.
#include "save/SaveWriter.h"

#include <iterator>

#include "platform/Files.h"
#include "save/SaveSystem.h"

SaveWriter::~SaveWriter() { Stop(); }

void SaveWriter::Start(std::shared_ptr<engine::TaskRunner> tasks) {
    std::lock_guard lock(mutex_);
    if (tasks_ || !tasks) return;
    if (laneOf_.lock() != tasks) {
        lane_ = tasks->NewLane();
        laneOf_ = tasks;
    }
    tasks_ = std::move(tasks);
}

void SaveWriter::Stop() {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    tasks_.reset();
}

bool SaveWriter::running() const {
    std::lock_guard lock(mutex_);
    return tasks_ != nullptr;
}

SaveWriter::Outcome SaveWriter::Submit(const Target& to, std::string& bytes) {
    std::unique_lock lock(mutex_);
    if (tasks_ && (to.files->ThreadSafe() || tasks_->pumped())) {
        // Nothing to post when no task is writing and the file holds these bytes.
        if (!writing_ && !hasWaiting_ && Holds(to, bytes)) return Outcome::written;
        // Latest wins: a save still waiting is replaced; the one in flight is not touched.
        waiting_.to = to;
        waiting_.bytes.swap(bytes);
        hasWaiting_ = true;
        if (!drainPosted_) {
            drainPosted_ = true;
            tasks_->Post(lane_, [this] { Drain(); });
        }
        return Outcome::queued;
    }
    // On the caller's thread, once the task has finished what it holds, so
    // the two never share what Write knows about the disk.
    WaitIdle(lock);
    inFlight_.to = to;
    inFlight_.bytes.swap(bytes);
    std::vector<Report> reports;
    const bool ok = Write(inFlight_, reports);
    inFlight_.to.files.reset();
    bytes.swap(inFlight_.bytes);
    reports_.insert(reports_.end(), std::make_move_iterator(reports.begin()), std::make_move_iterator(reports.end()));
    return ok ? Outcome::written : Outcome::failed;
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
}

void SaveWriter::Forget() {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    lastFiles_.reset();
    lastPath_.clear();
    written_.clear();
    wroteFile_ = false;
    folderMade_ = false;
    saveFailing_ = backupFailing_ = false;
}

std::vector<SaveWriter::Report> SaveWriter::TakeReports() {
    std::lock_guard lock(mutex_);
    std::vector<Report> out;
    out.swap(reports_);
    return out;
}

void SaveWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
    // Only the caller submits, so once the lane's tasks are done nothing waits;
    // a pumped runner runs them here.
    while ((hasWaiting_ || writing_) && tasks_) {
        std::shared_ptr<engine::TaskRunner> tasks = tasks_;
        lock.unlock();
        tasks->WaitLane(lane_);
        lock.lock();
    }
}

void SaveWriter::Drain() {
    std::unique_lock lock(mutex_);
    drainPosted_ = false;
    if (!hasWaiting_) return;
    std::swap(inFlight_, waiting_);  // the buffers change hands; nothing is copied
    hasWaiting_ = false;
    writing_ = true;
    lock.unlock();
    std::vector<Report> reports;
    Write(inFlight_, reports);
    inFlight_.to.files.reset();  // hold no files service past its job
    lock.lock();
    writing_ = false;
    reports_.insert(reports_.end(), std::make_move_iterator(reports.begin()), std::make_move_iterator(reports.end()));
}

bool SaveWriter::Holds(const Target& to, const std::string& bytes) const {
    return wroteFile_ && lastPath_ == to.path && lastFiles_.lock() == to.files && bytes == written_;
}

bool SaveWriter::Fail(std::vector<Report>& reports, const std::string& why) {
    if (!saveFailing_) reports.push_back({true, "SaveSystem: progress not saved: " + why});
    saveFailing_ = true;
    return false;
}

bool SaveWriter::Write(Job& job, std::vector<Report>& reports) {
    engine::Files& files = *job.to.files;
    // What we know holds for one files service and one file; another (a test's
    // fresh double, another data folder) starts from nothing.
    if (lastFiles_.lock() != job.to.files || lastPath_ != job.to.path) {
        lastFiles_ = job.to.files;
        lastPath_ = job.to.path;
        written_.clear();
        wroteFile_ = false;
        folderMade_ = false;
    }
    if (Holds(job.to, job.bytes)) return true;

    // A file the reader would refuse (its size limit included) is worse than
    // the old one: the next start would fall back to the backup. Keep the old
    // file instead.
    {
        SaveData check;
        std::string why;
        if (!SaveSystem::Deserialize(job.bytes, SaveSystem::fileName, check, why))
            return Fail(reports, "the reader would refuse the file (" + why + "); kept the old file");
    }

    if (!folderMade_) {
        if (engine::FileResult r = files.EnsureDirectory(job.to.folder); !r) return Fail(reports, r.error);
        folderMade_ = true;
    }
    // Only a file loaded or written whole may become the backup.
    if ((job.to.fileKnownGood || wroteFile_) && files.Exists(job.to.path)) {
        const engine::FileResult r = files.LinkFile(job.to.path, job.to.backupPath);
        if (!r && !backupFailing_) reports.push_back({true, "SaveSystem: backup not updated: " + r.error});
        backupFailing_ = !r;
    }
    if (engine::FileResult r = files.WriteFileAtomic(job.to.path, job.bytes); !r) {
        Fail(reports, r.error);
        // The old file is whole (or, after a failed folder flush, the new one
        // is): which is not known, so the next save writes whatever it holds,
        // and makes the folder again in case it went.
        written_.clear();
        folderMade_ = false;
        return false;
    }
    written_.swap(job.bytes);
    wroteFile_ = true;
    if (saveFailing_) reports.push_back({false, "SaveSystem: progress saved again"});
    saveFailing_ = false;
    return true;
}
