// The save file's write step, apart from the record: makes the folder (once),
// keeps the file about to be replaced as its backup, and replaces the file
// durably. Bytes equal to the ones it last wrote to the same file are not
// written again, so a save that changes nothing costs no disk work.
//
// It writes on the caller's thread until Start, and from then on as a task of
// the engine's task runner (a lane of its own): on a worker thread for files
// services that allow calls from another thread (DiskFiles), or, when the
// runner is pumped, on the main loop at the frame's task phase, whatever the
// files service. Submit hands the bytes over and returns. One save waits
// while another is being written; a newer one replaces the one waiting, never
// the one being written, so the file always ends with the latest bytes.
// Bytes the save's own reader would refuse are never written (the old file
// is kept). Failures come in runs (a full disk stays full), so each run is
// reported once, and its end once; the lines are kept for the caller's thread
// to log (TakeReports).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/TaskRunner.h"

namespace engine {
class Files;
}

class SaveWriter {
public:
    // Where one save goes.
    struct Target {
        std::shared_ptr<engine::Files> files;
        std::string folder;        ///< made before the first write
        std::string path;          ///< the file replaced
        std::string backupPath;    ///< gets the file being replaced, by a link
        bool fileKnownGood = false;  ///< the file at `path` was loaded whole: it may become the backup
    };

    SaveWriter() = default;
    ~SaveWriter();  // waits for the saves handed over; logs nothing
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // From here on saves are tasks of `tasks` (once; later calls do nothing
    // until Stop).
    void Start(std::shared_ptr<engine::TaskRunner> tasks);
    // Waits for every save handed over, then lets the runner go: later saves
    // are written on the caller's thread again.
    void Stop();
    bool running() const;

    enum class Outcome {
        written,  ///< on the caller's thread (or already held by the file)
        failed,   ///< on the caller's thread; the lines are in TakeReports
        queued,   ///< handed to the runner
    };
    // Writes `bytes` to `to`, or hands them to the runner. The buffer's
    // content is taken (the caller gets a spare buffer back to fill next time).
    Outcome Submit(const Target& to, std::string& bytes);
    // Waits until every save handed over is written (durably) or has failed;
    // with a pumped runner the waiting save is written here, inline.
    void Flush();
    // Flush, then forget what was written and which folder was made: the
    // files may have been changed by someone else since (a load does that).
    void Forget();
    // A line for the caller to log: an error, or a note that saving works again.
    struct Report {
        bool error = true;
        std::string line;
    };
    // The reports since the last call, oldest first.
    std::vector<Report> TakeReports();

private:
    struct Job {
        Target to;
        std::string bytes;
    };
    // The runner's task: writes the save waiting, if any.
    void Drain();
    void WaitIdle(std::unique_lock<std::mutex>& lock);
    // The write step; runs on one thread at a time (the runner's task, or the
    // caller's while no task is writing). False when the file was not
    // replaced; each new run of failures, and each end of one, adds a report.
    bool Write(Job& job, std::vector<Report>& reports);
    bool Fail(std::vector<Report>& reports, const std::string& why);
    // The file at `to` holds `bytes`: our last write there was good and wrote them.
    bool Holds(const Target& to, const std::string& bytes) const;

    mutable std::mutex mutex_;
    std::shared_ptr<engine::TaskRunner> tasks_;  // set between Start and Stop
    std::weak_ptr<engine::TaskRunner> laneOf_;   // the runner lane_ belongs to
    engine::TaskRunner::Lane lane_;
    Job waiting_;                   // the queued save (latest wins)
    bool hasWaiting_ = false;
    bool drainPosted_ = false;      // a Drain task is queued and has not started
    bool writing_ = false;          // a Drain task holds a job
    std::vector<Report> reports_;

    // What Write knows about the disk: touched by Write, and read or cleared
    // by the caller only while no task is writing.
    Job inFlight_;
    std::weak_ptr<engine::Files> lastFiles_;  // the service the memory below is about
    std::string lastPath_;
    std::string written_;     // the bytes the file holds after our last good write
    bool wroteFile_ = false;  // the file at lastPath_ is one we wrote whole
    bool folderMade_ = false;
    bool saveFailing_ = false;    // the last write failed: its run has been reported
    bool backupFailing_ = false;  // the last backup link failed
};
