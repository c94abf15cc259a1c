// One run of the game, whichever host drives it: readies the data folder,
// the seed, the layers, the audio catalogue and the scene, feeds scripted
// taps and the bot's, and sums the run up in a RunSummary. Headless, it
// steps itself at a fixed frame step as fast as the machine allows (same
// options and seed, same summary); the desktop window steps its engine and
// calls FeedInput before each frame.
#pragma once

#include <array>
#include <utility>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/run/RunOptions.h"
#include "game/run/RunSummary.h"
#include "game/screens/GameScene.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/SteppedClock.h"

namespace QV::Sound::Data {
class AudioContainer;
}
class UIController;

namespace game {

class AutoplayBot;
class MenuPilot;
class ReplayExplainer;
class ReplayPlayback;
class SessionRecording;
class WatchOverlay;

class GameSession {
public:
    // A run without a level opens on the title screen and goes on until its
    // time is up or the game quits; with a level it plays that level to its panel.
    explicit GameSession(RunOptions options);
    // Quits first, so a session that never reached its end still ends as one.
    ~GameSession();

    // Readies the data folder, seeds the random source, loads every clip the
    // audio catalogue names and builds the game scene with the run's level
    // loading in the first frame, and starts the save file's writer (tasks of the engine's runner).
    // False when the run cannot start; error() then says why.
    bool Setup();
    // Steps every frame of the run (Setup first), quits, and returns its summary.
    // A replay's summary is checked against the recorded one (replayProblems).
    RunSummary Run();
    // One frame: feeds the taps that fall due in it (and the bot's), then
    // steps. False once every frame of the run has been stepped, once the
    // application quits (nothing is done then), or, in a run of one level,
    // once its level-complete or level-failed panel shows.
    bool StepFrame();
    // How every run ends, window or headless, as a phone app's does: the
    // application quits, once, and the game hears of it (a level still in
    // play is reported closed, the first run is over); then it waits until
    // the saves handed to the runner are on disk. Later calls do nothing.
    void Quit();
    // What StepFrame feeds before stepping a frame of `dt` real seconds: the
    // scripted taps due in it and the bot's taps. The desktop host, which
    // steps the engine itself, calls it before each of its frames.
    void FeedInput(float dt);
    // One frame of `dt` real seconds for a host that paces itself (the
    // window): FeedInput, the engine's step, and what the session watches
    // after it (the level's outcome, the recordings). A watch steps its
    // recorded steps instead, as many as fit in the real seconds given.
    void Step(float dt);
    RunSummary Summary() const;

    // The map's WATCH BEST was pressed and the kept run can be played (a run
    // that cannot was refused on the map): the host is to swap in a watch.
    // True once a press.
    bool TakeWatchRequest() { return std::exchange(watchAsked_, false); }
    // The map's page showing (0 the first), shown or not; the way back from a watch opens on it.
    int MapPage() const;
    // A watch (RunOptions::watching): its CLOSE control was pressed.
    bool watchClosed() const { return closeAsked_; }
    // A watch whose recorded frames have all been stepped; the frames after
    // hold its end on screen. watchSummary() is the run's end as recorded
    // frames left it, checked as --replay checks it (replayProblems).
    bool watchOver() const { return watchEnd_.has_value(); }
    const std::optional<RunSummary>& watchSummary() const { return watchEnd_; }
    // Ends the session as Quit does, for another to take its place in this
    // process: the saves and the analytics are made durable, but nothing is
    // told that the player left the game.
    void EndForSwitch();

    // After Run of a replay: what disagrees with the recording (data version,
    // the end summary, naming the fields), each a line; empty when it agrees.
    const std::vector<std::string>& replayProblems() const;
    // After Run of a replay: a different build recorded it (a note, not a problem).
    const std::string& replayNote() const;
    // With --explain: a line for each miss and each life lost (ReplayExplainer).
    std::string explanation() const;
    // A recording that could not be written (--record), empty when none failed.
    const std::string& recordError() const;

    const std::string& error() const { return error_; }
    const RunOptions& options() const { return options_; }
    engine::Engine& engine() { return *engine_; }
    // The game scene, once Setup has built it.
    const std::optional<GameScene::Parts>& scene() const { return scene_; }
    // "win" or "lost" once the last level's panel has shown, empty before
    // and while a later level is live.
    const std::string& result() const { return result_; }
    std::uint64_t frames() const { return frames_; }
    std::uint64_t totalFrames() const { return totalFrames_; }

private:
    // Every clip of the authored audio catalogue loads (with the clip loader
    // the host set: the desktop's decodes them), or the run does not start.
    bool LoadAudioCatalogue();
    // The one place scripted taps enter the engine's input.
    void FeedTap(const ScriptedTap& tap);
    void FeedPixels(engine::Vec2 pixels);
    // After a step: the outcome panels and the hero's lives (gone with the level).
    void Observe();
    // Writes what cost the lives on the level-failed panel.
    void ExplainDefeat(UIController& ui);
    void PrintTimings() const;
    // A daily run that is the best yet keeps its recording in the data folder.
    bool DailyBest() const;

    RunOptions options_;
    engine::FolderLock folderLock_;  // the data folder, while this session may save to it
    std::unique_ptr<engine::Engine> engine_;
    std::optional<GameScene::Parts> scene_;
    std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue_;  // the loaded catalogue, handed to the scene
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<MenuPilot> pilot_;  // the bot's menus, in runs from the title
    bool fromTitle_ = false;            // no --level: the run starts at the title
    bool levelWasLive_ = false;
    std::string result_;
    int lastLives_ = 0;  // the hero's lives at the last frame he existed
    std::string error_;
    double frameTime_ = RunOptions::kDefaultFrameTime;  // seconds
    std::uint64_t totalFrames_ = 0;
    std::uint64_t frames_ = 0;
    std::size_t nextTap_ = 0;
    double elapsed_ = 0;     // real seconds fed, summed frame by frame
    bool fixedStep_ = true;  // every frame was fed frameTime_ (the summary counts frames_ * frameTime_)
    bool ended_ = false;     // Quit has written the recordings
    engine::SteppedClock* steppedClock_ = nullptr;  // owned by the services; "now" of every run, set in Setup
    std::unique_ptr<ReplayPlayback> playback_;      // with --replay
    std::unique_ptr<WatchOverlay> overlay_;         // a watch's bar and CLOSE control
    bool watchAsked_ = false;
    bool closeAsked_ = false;
    bool openMapPending_ = false;                   // RunOptions::openOnMap, until PLAY is pressed
    int pageTurnsPending_ = 0;                      // then RunOptions::mapPage presses on the map's ">"
    std::optional<RunSummary> watchEnd_;
    double watchBudget_ = 0;  // real seconds a watch has not stepped yet
    void StepOnce(float dt);
    // A watch's recorded frames are done: its end is taken and checked.
    void EndWatch();
    // The map's WATCH BEST, taken after each step.
    void TakeWatchPress();
    std::unique_ptr<SessionRecording> recording_;   // with --record, --level-replay or a kept daily run
    // Counts what cost each life of the level, for the defeat panel's reason.
    std::unique_ptr<ReplayExplainer> coach_;
    std::array<double, static_cast<std::size_t>(engine::Phase::Count)> phaseNs_{};  // --dev totals
};

}  // namespace game
