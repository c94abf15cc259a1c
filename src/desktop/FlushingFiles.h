// Files that tell someone after each change that reached them: the browser
// keeps the data folder in memory and copies it to the page's lasting store
// (IndexedDB) only when asked, so every completed write, move, removal or
// link must ask, and so must a sync (the analytics' durable points). Plain
// appends ask nothing: the analytics append in batches and sync when it
// matters, and the next copy takes them along. Reads, folder checks and
// failed changes ask nothing: a failed atomic write left the old file in
// place, and nothing new is there to keep. Each call is passed to the inner files unchanged, so the order of
// a save's steps (temporary, flush, rename) stays theirs.
#pragma once

#include <functional>
#include <memory>

#include "platform/Files.h"

namespace desktop {

class FlushingFiles : public engine::Files {
public:
    FlushingFiles(std::shared_ptr<engine::Files> inner, std::function<void()> changed);

    engine::FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) override;
    engine::FileRead ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxRead) override;
    engine::FileResult EnsureDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    engine::FileResult MoveFile(const std::string& from, const std::string& to) override;
    engine::FileResult RemoveFile(const std::string& path) override;
    engine::FileResult LinkFile(const std::string& from, const std::string& to) override;
    engine::FileResult AppendFile(const std::string& path, std::string_view bytes) override;
    engine::FileResult SyncFile(const std::string& path) override;
    std::int64_t FileSize(const std::string& path) override;
    engine::FileResult RemoveStaleTemporaries(const std::string& path) override;
    // The callback runs on the caller's thread: thread-safe only when both are.
    bool ThreadSafe() const override { return false; }

private:
    engine::FileResult Changed(engine::FileResult r);

    std::shared_ptr<engine::Files> inner_;
    std::function<void()> changed_;
};

}  // namespace desktop
