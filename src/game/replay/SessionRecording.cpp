// A session's recordings: taken, and written off the frame.
#include "game/replay/SessionRecording.h"

#include "game/arena/DailyChallenge.h"
#include "game/replay/DataVersion.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/SamePath.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/JsonLinesFile.h"

namespace game {

bool SessionRecording::Wanted(const RunOptions& options) {
    return !options.recordFile.empty() || !options.levelReplayFile.empty() || options.keepDailyReplay;
}

bool SessionRecording::FileAllowed(const RunOptions& options, std::string& error) {
    const std::string& file = options.recordFile;
    if (file.empty()) return true;
    const std::string& dir = options.dataDir;
    const std::string save = dir + "/SaveData/SaveGame.qv";
    for (const std::string& own : {save, save + ".bak", save + ".corrupt", dir + "/settings.json",
                                   dir + "/settings.json.corrupt", dir + "/" + engine::FolderLock::kFileName})
        if (engine::SamePath(file, own)) {
            error = "--record: " + file + " is the data folder's " + own.substr(dir.size() + 1) +
                    "; a replay written there would replace it";
            return false;
        }
    // Any file of the analytics folder: its sinks append to files of their own.
    const std::string analytics = dir + "/" + engine::analytics::JsonLinesFile::kFolder;
    if (engine::SamePath(engine::ParentFolder(file), analytics)) {
        error = "--record: " + file + " is in the data folder's analytics folder, whose files the game appends to";
        return false;
    }
    return true;
}

SessionRecording::SessionRecording(engine::Engine& engine, const RunOptions& options, std::uint64_t seed,
                                   double frameTime, engine::DateTime clockStart)
    : engine_(engine), options_(options) {
    engine::Services& services = engine_.services();
    // The data's hash is taken when the first recording is written, not at start.
    recorder_ = std::make_unique<ReplayRecorder>(
        services, [dir = options_.authoredDir] { return DataVersion(dir); }, seed, options_.level, frameTime);
    recorder_->SetAds(options_.ads);
    if (options_.arena != ArenaMode::none) recorder_->SetArena(ArenaModeName(options_.arena), options_.dailyDate);
    recorder_->SetClock(clockStart);
    engine_.input().onFrame = [this](engine::Input& in) {
        recorder_->RecordFrame(frame_, in, engine_.time().unscaledDeltaTime);
    };
    services.application.hostEvent.Subscribe(
        [this](engine::AppEvent e) {
            if (!stepping_) recorder_->AddAppEvent(e);
        },
        this);
}

SessionRecording::~SessionRecording() { engine_.services().application.hostEvent.Unsubscribe(this); }

void SessionRecording::AddDraws(int n) { recorder_->AddDraws(n); }

void SessionRecording::Write(const std::string& path, std::uint64_t frames, const std::string& summary, bool quit) {
    // Serialised and written off the frame: a level's end in the window took 4-5 ms here.
    writer_.Write(engine_.services(), path, recorder_->Ended(frames, summary, quit));
}

void SessionRecording::LevelEnded(std::uint64_t frames, const std::string& summary, bool dailyBest) {
    if (!options_.levelReplayFile.empty()) Write(options_.levelReplayFile, frames, summary, false);
    if (!dailyBest || !options_.keepDailyReplay) return;
    const std::string& folder = engine_.services().dataPath;
    if (folder.empty()) return;  // no data folder, nothing is kept
    // Taken as the panel shows, as the last level's recording is.
    Write(folder + "/" + DailyChallenge::kReplayFile, frames, summary, false);
}

void SessionRecording::Finish(std::uint64_t frames, const std::string& summary, bool levelLeftInPlay) {
    if (!options_.recordFile.empty()) Write(options_.recordFile, frames, summary, true);
    if (!options_.levelReplayFile.empty() && levelLeftInPlay) Write(options_.levelReplayFile, frames, summary, true);
    // On disk before the process may exit; a level's write that failed counts too.
    if (std::string error = writer_.Finish(); !error.empty() && error_.empty()) error_ = error;
}

}  // namespace game
