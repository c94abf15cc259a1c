// What a run of the game is asked to do, as the command line gives it; both
// hosts (the desktop window and headless) read it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TapScript.h"
#include "game/arena/ArenaRules.h"
#include "paths/BuildPaths.h"
#include "platform/TaskRunner.h"
#include "platform/ads_sdk/SimulatedAds.h"

namespace game {

struct AuthoredData;

struct RunOptions {
    std::string dataDir;                   ///< persistent data folder; empty: the host's default
    std::optional<std::uint64_t> seed;     ///< random seed; none: the host chooses (headless: kDefaultSeed)
    int level = 0;                         ///< level to start (1-based); 0: the normal start (the title screen)
    ArenaMode arena = ArenaMode::none;     ///< an arena run (--arena, --daily) in place of a level
    std::string dailyDate;                 ///< --daily's date, YYYY-MM-DD
    bool keepDailyReplay = false;          ///< record the run; a daily run that is the best yet keeps it (DailyChallenge::kReplayFile)
    std::optional<float> autoplaySkill;    ///< autoplay bot in [0, 1] (1 never misses); none: no bot
    std::vector<ScriptedTap> taps;         ///< scripted taps, sorted by time
    std::optional<double> seconds;         ///< game seconds to run; none: headless 600, desktop until closed
    std::optional<double> frameTime;       ///< fixed frame step, s; none: headless 1/60, desktop measured
    std::string screenshotFile;            ///< PNG written at screenshotAt; empty: none
    double screenshotAt = 0;               ///< game seconds at which the screenshot is taken
    bool dev = false;                      ///< developer mode: timings and diagnostics
    bool scenery = false;                  ///< build the backdrops' scenery (the window draws it; headless skips it)
    std::string recordFile;                ///< the run's replay, written when it ends; empty: none
    std::string levelReplayFile;           ///< the run so far, written each time a level ends; empty: none
    std::string replayFile;                ///< a replay to play back in place of any input; empty: none
    bool watchFromMap = false;             ///< the host can swap in a watch of the best daily run (the window): WATCH BEST shows
    bool watching = false;                 ///< with replayFile: played in the window from the map, with its close control
    bool openOnMap = false;                ///< from the title: PLAY is pressed at once (the way back from a watch)
    int mapPage = 0;                       ///< with openOnMap: the map's page it opens on (0 the first)
    bool explain = false;                  ///< with replayFile: say what the zones held at each miss and life lost
    engine::ads::SimulatedNetwork ads = engine::ads::SimulatedNetwork::Fill;  ///< the simulated ad network (--ads)
    std::optional<engine::TaskRunner::Mode> tasks;  ///< where background work runs (--tasks); none: the build's default
    std::string authoredDir = DefaultAuthoredDir();  ///< authored data (levels, tunables, physics.json)
    std::shared_ptr<const AuthoredData> authored;   ///< authoredDir's files already read (AuthoredData::Read); null: read them

    // FIGHT_AUTHORED_DIR when set (a copy of data/ to try edits on), else the build's data folder.
    static std::string DefaultAuthoredDir() {
        const char* env = std::getenv("FIGHT_AUTHORED_DIR");
        return env && *env ? env : build_paths::DataDir();
    }

    static constexpr std::uint64_t kDefaultSeed = 1;
    // A level runs to its panel; the bound only stops a run nobody ends.
    static constexpr double kDefaultHeadlessSeconds = 600;
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    static constexpr double kMaxFrameTime = 0.1;       ///< the desktop's cap on one frame, too
    static constexpr double kMinFrameTime = 1e-6;      ///< the engine steps in float: keep the step a normal number
    static constexpr double kMaxSeconds = 24 * 3600;   ///< keeps a typo from running for ever
    // The most frames a run may ask for (--seconds, or --at, over the step):
    // a day at 1/60 s fits, and so does the default 600 s at 60 us.
    static constexpr std::uint64_t kMaxFrames = 10'000'000;
    static constexpr float kDefaultAutoplaySkill = 1;

    // Frames a run of `seconds` takes at steps of `frameTime`, at least one.
    // The last may overshoot by less than a step; the tolerance keeps 10 s at
    // 1/60 s from taking a 601st frame for rounding. A double, since a tiny
    // step asks for more frames than any integer holds.
    static double FramesFor(double seconds, double frameTime) {
        return std::max(1.0, std::ceil(seconds / frameTime - 1e-6));
    }
};

}  // namespace game
