// The options of a watch and of the way back, and the check before a watch.
#include "game/session/ReplayWatch.h"

#include "analytics/FirebaseAnalyticsEvents.h"
#include "game/arena/DailyChallenge.h"
#include "game/screens/GameScene.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayback.h"
#include "platform/Files.h"

namespace game {

std::string ReplayWatch::Refusal(engine::Files& files, const std::string& path, const std::string& authoredDir) {
    const engine::FileRead read = files.ReadFile(path, Replay::kMaxBytes);
    if (!read) return "--replay: " + read.error;
    std::string error;
    const std::optional<Replay> replay = Replay::Parse(read.bytes, path, error);
    if (!replay) return error;
    // --replay plays such a run and says so at its end; a watch would only
    // show a run going astray, so it is not started.
    return ReplayPlayback::DataVersionProblem(*replay, path, authoredDir);
}

struct ReplayWatch::CarriedRun {
    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::RunState analytics;
};

std::shared_ptr<ReplayWatch::CarriedRun> ReplayWatch::LeaveRun() {
    auto run = std::make_shared<CarriedRun>();
    run->analytics = QV::FirebaseAnalytics::FirebaseAnalyticsEvents::SaveRunState();
    GameScene::ResetProcessState();
    return run;
}

void ReplayWatch::ResumeRun(const CarriedRun& run) {
    GameScene::ResetProcessState();
    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::ResumeRun(run.analytics);
}

RunOptions ReplayWatch::WatchOptions(const RunOptions& player) {
    RunOptions o;
    o.replayFile = DailyChallenge::BestReplayFile(player.dataDir);
    o.watching = true;
    o.scenery = player.scenery;
    o.dev = player.dev;
    o.tasks = player.tasks;
    o.authoredDir = player.authoredDir;
    o.authored = player.authored;
    return o;
}

RunOptions ReplayWatch::BackOptions(const RunOptions& player, int mapPage) {
    RunOptions o = player;
    // What started the first session is done: no level, arena or script to run again.
    o.level = 0;
    o.arena = ArenaMode::none;
    o.dailyDate.clear();
    o.taps.clear();
    o.autoplaySkill.reset();
    o.replayFile.clear();
    o.watching = false;
    o.openOnMap = true;
    o.mapPage = mapPage;
    return o;
}

}  // namespace game
