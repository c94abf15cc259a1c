// Watching the daily challenge's best run from the map: the window host ends
// the player's session, plays the kept recording in a session of its own
// (as --replay does, in a folder of its own, so nothing of the player's is
// touched), then starts the player's session again on the map. This holds
// what the three sessions are asked to do and the check made before the
// player's session is given up.
#pragma once

#include <memory>
#include <string>

#include "game/run/RunOptions.h"

namespace engine {
class Files;
}

namespace game {

class ReplayWatch {
public:
    // The first service's event of a watch that starts (nothing of a run is sent for it).
    static constexpr const char* kWatchedEvent = "daily_watched";

    // Why the recording at `path` cannot be watched, in --replay's words (a
    // file that cannot be read, is malformed, or was recorded on other
    // authored data than `authoredDir`); empty when it can.
    static std::string Refusal(engine::Files& files, const std::string& path, const std::string& authoredDir);

    // The class-wide state of the player's run that goes on through a watch
    // (the analytics' first-run funnel). Everything else class-wide is put
    // back to a fresh process's before each session (GameScene::ResetProcessState).
    struct CarriedRun;
    // After the player's session has ended: its run's state, and a fresh state for the watch.
    static std::shared_ptr<CarriedRun> LeaveRun();
    // After the watch's session has ended: a fresh state, and the player's run's on it.
    static void ResumeRun(const CarriedRun& run);

    // The session that plays the best run of `player`'s data folder.
    static RunOptions WatchOptions(const RunOptions& player);
    // The player's session again, from its data folder, opening on the map
    // at `mapPage`, the page the player left it on.
    static RunOptions BackOptions(const RunOptions& player, int mapPage);
};

}  // namespace game
