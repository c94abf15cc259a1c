// Stored settings in one JSON file (the data folder's settings.json): a flat
// object of integers and strings.
//
// Every change (or batch of changes, at its end) is written at once,
// atomically, through Files: a crash never
// loses a value that a Set has returned from, and the file on disk is always
// a whole earlier or later version. Settings change rarely (the first-run
// flag, one ad show at a time), so a write of about a millisecond per change
// costs nothing the player sees. A failed write keeps the value in memory,
// logs one error line and is retried at the next change, at Save and at quit.
//
// A file that cannot be parsed, or that holds anything but integers and
// strings, is moved aside to settings.json.corrupt with one error line and the
// store starts empty. If it cannot be moved aside, or cannot be read at all,
// the store keeps its changes in memory for this run and never overwrites it.
#pragma once

#include <memory>
#include <string>

#include "Files.h"
#include "MemorySettingsStore.h"

namespace engine {

class FileSettingsStore : public MemorySettingsStore {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20;  ///< larger files are treated as corrupt

    // Opens (and loads, when present) the file at `path`.
    FileSettingsStore(std::shared_ptr<Files> files, std::string path);

    bool Save() override;

    const std::string& path() const { return path_; }
    // A change is not yet on disk (the last write failed, or writing is blocked).
    bool unsaved() const { return unsaved_; }
    // Writing was refused for this run because the file on disk could not be
    // read or moved aside.
    bool blocked() const { return blocked_; }
    // The last problem, as logged; empty when none.
    const std::string& lastError() const { return lastError_; }

protected:
    void Changed() override;

private:
    void Load();
    bool Write();
    void Report(std::string line);

    std::shared_ptr<Files> files_;
    std::string path_;
    std::string lastError_;
    bool unsaved_ = false;
    bool blocked_ = false;
    bool writeFailing_ = false;  // logged once per run of failures
};

}  // namespace engine
