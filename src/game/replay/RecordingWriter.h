// Writes replays to their files off the frame: the document is serialised
// and written durably as a task of the engine's task runner (a lane of its
// own, so two writes of one file land in order). Where the files service
// takes calls from one thread only and the runner has threads, the write is
// made at once on the caller's thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Replay.h"
#include "platform/TaskRunner.h"

namespace engine {
struct Services;
class Files;
}  // namespace engine

namespace game {

class RecordingWriter {
public:
    // Hands `replay` over to be written at `path`. A failure is logged (one
    // error line, "replay not recorded: ...") and kept for Finish.
    void Write(engine::Services& services, const std::string& path, Replay replay);
    // Waits for every write handed over; the first failure since the last
    // call, or empty.
    std::string Finish();

private:
    struct Outcome {
        std::mutex mutex;
        std::string error;
    };
    static void WriteNow(engine::Files& files, const std::string& path, const Replay& replay, Outcome& outcome);

    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
    std::shared_ptr<engine::TaskRunner> tasks_;  // the runner lane_ belongs to
    engine::TaskRunner::Lane lane_;
    engine::TaskRunner::Ticket last_;
};

}  // namespace game
