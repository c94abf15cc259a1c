// The save file's write step, apart from the record: makes the folder (once),
// keeps the file about to be replaced as its backup, and replaces the file
// durably. Bytes equal to the ones it last wrote to the same file are not
// written again, so a save that changes nothing costs no disk work.
//
// It writes on the caller's thread until Start, and from then on, for files
// services that allow calls from another thread (DiskFiles), on one writer
// thread of its own: Submit hands the bytes over and returns. One save waits
// while another is being written; a newer one replaces the one waiting, never
// the one being written, so the file always ends with the latest bytes.
// Bytes the save's own reader would refuse are never written (the old file
// is kept). Failures come in runs (a full disk stays full), so each run is
// reported once, and its end once; the lines are kept for the caller's thread
// to log (TakeReports).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    ~SaveWriter();  // waits for the saves handed over and ends the thread; logs nothing
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Starts the writer thread (once; later calls do nothing).
    void Start();
    // Waits for every save handed over, then ends the thread: later saves are
    // written on the caller's thread again.
    void Stop();
    bool running() const { return thread_.joinable(); }

    enum class Outcome {
        written,  ///< on the caller's thread (or already held by the file)
        failed,   ///< on the caller's thread; the lines are in TakeReports
        queued,   ///< handed to the writer thread
    };
    // Writes `bytes` to `to`, or hands them to the writer thread. The buffer's
    // content is taken (the caller gets a spare buffer back to fill next time).
    Outcome Submit(const Target& to, std::string& bytes);
    // Waits until every save handed over is written or has failed.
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
    void Loop();
    void WaitIdle(std::unique_lock<std::mutex>& lock);
    // The write step; runs on one thread at a time (the writer's, or the
    // caller's while the writer is idle). False when the file was not
    // replaced; each new run of failures, and each end of one, adds a report.
    bool Write(Job& job, std::vector<Report>& reports);
    bool Fail(std::vector<Report>& reports, const std::string& why);
    // The file at `to` holds `bytes`: our last write there was good and wrote them.
    bool Holds(const Target& to, const std::string& bytes) const;

    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: a job is waiting, or stop
    std::condition_variable idle_;  // Flush: nothing waiting, nothing in flight
    Job waiting_;                   // the queued save (latest wins)
    bool hasWaiting_ = false;
    bool writing_ = false;          // the writer thread holds a job
    bool stop_ = false;
    std::vector<Report> reports_;
    std::thread thread_;

    // What Write knows about the disk: touched by Write, and read or cleared
    // by the caller only while the writer is idle.
    Job inFlight_;
    std::weak_ptr<engine::Files> lastFiles_;  // the service the memory below is about
    std::string lastPath_;
    std::string written_;     // the bytes the file holds after our last good write
    bool wroteFile_ = false;  // the file at lastPath_ is one we wrote whole
    bool folderMade_ = false;
    bool saveFailing_ = false;    // the last write failed: its run has been reported
    bool backupFailing_ = false;  // the last backup link failed
};
