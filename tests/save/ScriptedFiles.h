// FakeFiles that the save writer's thread may call: every call takes one
// lock, and writes to one path can be held at a gate (as a slow disk would
// hold them) and are recorded with their bytes, in the order they landed.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FakeFiles.h"

namespace save_test {

class ScriptedFiles : public engine::FakeFiles {
public:
    std::string gatedPath;               ///< writes to this path wait while the gate is shut
    std::vector<std::string> landed;     ///< bytes of each successful write to gatedPath, in order
    int ensureCalls = 0;                 ///< EnsureDirectory calls

    bool ThreadSafe() const override { return true; }

    void Shut() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits until `n` writes to gatedPath have begun (they may be held at the gate).
    void WaitForWritesBegun(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return begun_ >= n; });
    }

    engine::FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) override {
        std::unique_lock lock(mutex_);
        if (path != gatedPath) return FakeFiles::WriteFileAtomic(path, bytes);
        ++begun_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        engine::FileResult r = FakeFiles::WriteFileAtomic(path, bytes);
        if (r) landed.emplace_back(bytes);
        return r;
    }
    engine::FileRead ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxRead) override {
        std::lock_guard lock(mutex_);
        return FakeFiles::ReadFile(path, maxBytes);
    }
    engine::FileResult EnsureDirectory(const std::string& path) override {
        std::lock_guard lock(mutex_);
        ++ensureCalls;
        return FakeFiles::EnsureDirectory(path);
    }
    bool Exists(const std::string& path) override {
        std::lock_guard lock(mutex_);
        return FakeFiles::Exists(path);
    }
    engine::FileResult MoveFile(const std::string& from, const std::string& to) override {
        std::lock_guard lock(mutex_);
        return FakeFiles::MoveFile(from, to);
    }
    engine::FileResult RemoveFile(const std::string& path) override {
        std::lock_guard lock(mutex_);
        return FakeFiles::RemoveFile(path);
    }
    engine::FileResult LinkFile(const std::string& from, const std::string& to) override {
        std::lock_guard lock(mutex_);
        return FakeFiles::LinkFile(from, to);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int begun_ = 0;
};

}  // namespace save_test
