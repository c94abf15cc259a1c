// Plays a recording back (--replay): sets the run up as it was recorded
// (seed, level, step, screen, and a data folder of its own holding the start
// files), feeds each frame's recorded touches, application events and bot
// draws, and checks the run's end against the recorded summary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Replay.h"
#include "game/run/RunOptions.h"
#include "game/run/RunSummary.h"

namespace engine {
class Engine;
}
class GameController;

namespace game {

class ReplayExplainer;

class ReplayPlayback {
public:
    // Reads --replay's file and sets `options` as recorded; null with `error`
    // saying why when the file cannot be played.
    static std::unique_ptr<ReplayPlayback> Load(engine::Engine& engine, RunOptions& options, std::string& error);
    // The line saying `replay` (read from `path`) was recorded on other
    // authored data than `authoredDir`'s; empty when the data is the same.
    static std::string DataVersionProblem(const Replay& replay, const std::string& path, const std::string& authoredDir);
    ~ReplayPlayback();  // removes the replay's folder if RemoveFolder has not
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    const Replay& replay() const { return replay_; }
    // Before the run's 1-based `frame` is stepped: its recorded screen size,
    // application events (raised as the window raised them, before the
    // frame's feed and step), bot draws and touch list.
    void Feed(std::uint64_t frame);
    // The step of the frame after `frame`, as recorded.
    float NextStep(std::uint64_t frame);
    // Around each engine step (the explanation, with --explain; `gc`, the scene's controller).
    void BeforeStep();
    void AfterStep(std::uint64_t frame, const GameController* gc);
    // After the run: what of `summary` disagrees with the recorded one.
    void Check(const RunSummary& summary);
    // The replay's own data folder goes once the run has quit.
    void RemoveFolder();

    // What disagrees with the recording (data version, the end summary), each a line.
    const std::vector<std::string>& problems() const { return problems_; }
    // A different build recorded it (a note, not a problem).
    const std::string& note() const { return note_; }
    // With --explain: a line for each miss and each life lost.
    std::string explanation() const;

private:
    ReplayPlayback(engine::Engine& engine, Replay replay, std::string path);
    bool Start(RunOptions& options, std::string& error);

    engine::Engine& engine_;
    Replay replay_;
    std::string path_;                                     // the replay's file
    std::size_t nextInput_ = 0;                            // the next input entry
    const std::vector<engine::Touch>* touches_ = nullptr;  // this frame's recorded list, or none
    float step_ = 0;
    std::string folder_;  // the replay's own data folder, removed at the end
    std::vector<std::string> problems_;
    std::string note_;
    std::unique_ptr<ReplayExplainer> explainer_;
};

}  // namespace game
