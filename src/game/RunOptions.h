// What a run of the game is asked to do, as the command line gives it; both
// hosts (the desktop window and headless) read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TapScript.h"
#include "paths/BuildPaths.h"

namespace game {

struct RunOptions {
    std::string dataDir;                   ///< persistent data folder; empty: the host's default
    std::optional<std::uint64_t> seed;     ///< random seed; none: the host chooses (headless: kDefaultSeed)
    int level = 0;                         ///< level to start (1-based); 0: the normal start (the title screen)
    std::optional<float> autoplaySkill;    ///< autoplay bot in [0, 1] (1 never misses); none: no bot
    std::vector<ScriptedTap> taps;         ///< scripted taps, sorted by time
    std::optional<double> seconds;         ///< game seconds to run; none: headless 600, desktop until closed
    std::optional<double> frameTime;       ///< fixed frame step, s; none: headless 1/60, desktop measured
    std::string screenshotFile;            ///< PNG written at screenshotAt; empty: none
    double screenshotAt = 0;               ///< game seconds at which the screenshot is taken
    bool dev = false;                      ///< developer mode: timings and diagnostics
    std::string authoredDir = build_paths::DataDir();  ///< authored data (levels, tunables, physics.json)

    static constexpr std::uint64_t kDefaultSeed = 1;
    // A level runs to its panel; the bound only stops a run nobody ends.
    static constexpr double kDefaultHeadlessSeconds = 600;
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    static constexpr double kMaxFrameTime = 0.1;       ///< the desktop's cap on one frame, too
    static constexpr double kMaxSeconds = 24 * 3600;   ///< keeps a typo from running for ever
    static constexpr float kDefaultAutoplaySkill = 1;
};

}  // namespace game
