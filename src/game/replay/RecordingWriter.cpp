// Replays written as tasks of the engine's runner.
#include "RecordingWriter.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace game {

// Puts replays on disk, either at once or as tasks, through the same WriteNow. Write picks the way
// and posts to one lane; failures meet in the shared outcome, where the first is kept until Finish
// collects it.
void RecordingWriter::WriteNow(engine::Files& files, const std::string& path, const Replay& replay, Outcome& outcome) {
    engine::FileResult made = files.EnsureDirectory(engine::ParentFolder(path));
    if (made) made = files.WriteFileAtomic(path, replay.ToJson());
    if (made) return;
    const std::string line = "replay not recorded: " + made.error;
    engine::Debug::LogError(line);
    std::lock_guard lock(outcome.mutex);
    if (outcome.error.empty()) outcome.error = line;
}

void RecordingWriter::Write(engine::Services& services, const std::string& path, Replay replay) {
    std::shared_ptr<engine::Files> files = services.files;
    std::shared_ptr<engine::TaskRunner> tasks = services.tasks;
    if (!tasks || (!tasks->pumped() && !files->ThreadSafe())) {
        Finish();  // what was handed over before lands first
        WriteNow(*files, path, replay, *outcome_);
        return;
    }
    if (tasks != tasks_) {
        // The ticket belongs to the old runner, so it is waited for before the runner is replaced.
        if (tasks_) tasks_->Wait(last_);
        tasks_ = tasks;
        lane_ = tasks_->NewLane();
    }
    // The task shares ownership of all it uses, so it does not depend on this writer staying
    // alive.
    last_ = tasks_->Post(lane_, [files, path, replay = std::make_shared<Replay>(std::move(replay)), outcome = outcome_] {
        WriteNow(*files, path, *replay, *outcome);
    });
}

std::string RecordingWriter::Finish() {
    if (tasks_) tasks_->Wait(last_);
    std::lock_guard lock(outcome_->mutex);
    std::string error;
    // Swapping empties the stored error, so the next call reports only later failures.
    error.swap(outcome_->error);
    return error;
}

}  // namespace game
