// What a session records (--record, --level-replay, a best daily run): the
// recorder fed each frame's input, the host's events and the bot's draws,
// the recordings taken as a level's panel shows and as the run quits, and
// the writer that puts them on disk off the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "RecordingWriter.h"
#include "game/run/RunOptions.h"
#include "platform/DateTime.h"

namespace engine {
class Engine;
}

namespace game {

class ReplayRecorder;

class SessionRecording {
public:
    // The run records something.
    static bool Wanted(const RunOptions& options);
    // Refuses a --record file that is one of the data folder's own files.
    static bool FileAllowed(const RunOptions& options, std::string& error);

    // Reads the start files from the data folder now (before the scene reads
    // the save: the recording starts from the player as found), then takes
    // each frame's input and the host's events.
    SessionRecording(engine::Engine& engine, const RunOptions& options, std::uint64_t seed, double frameTime,
                     engine::DateTime clockStart);
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // Draws the bot took for the coming frame.
    void AddDraws(int n);
    // Around the engine's step of the run's 1-based `frame`: the host's calls
    // come between frames; one made inside a step is the game's own, which a
    // replay's step makes again.
    void BeforeStep(std::uint64_t frame) {
        frame_ = frame;
        stepping_ = true;
    }
    void AfterStep() { stepping_ = false; }
    // A level's panel has just shown: its recording (--level-replay) and, for
    // a daily run that is the best yet, the one the data folder keeps.
    void LevelEnded(std::uint64_t frames, const std::string& summary, bool dailyBest);
    // As the run quits: its recording (--record) and a level left in play
    // (the window closed on it) as the last level played; then waits until
    // every recording is on disk.
    void Finish(std::uint64_t frames, const std::string& summary, bool levelLeftInPlay);
    // A recording that could not be written, empty when none failed.
    const std::string& error() const { return error_; }

private:
    void Write(const std::string& path, std::uint64_t frames, const std::string& summary, bool quit);

    engine::Engine& engine_;
    const RunOptions& options_;  // the session's, which outlives this
    std::unique_ptr<ReplayRecorder> recorder_;
    RecordingWriter writer_;  // the replays' writes, off the frame
    std::string error_;
    std::uint64_t frame_ = 0;  // the frame being stepped
    bool stepping_ = false;    // inside the engine's step
};

}  // namespace game
