// The outcome of a headless run, printed as one JSON line on stdout.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct RunSummary {
    int level = 0;                  ///< level played (1-based); from the title, the last one loaded (0: none)
    std::string result = "timeout"; ///< "win", "lost" or "timeout" (time ran out first)
    int stars = 0;                  ///< stars earned by the level, 0-3
    int coins = 0;                  ///< coins the player holds at the end
    int misses = 0;                 ///< taps that struck nothing
    int lives = 0;                  ///< hero lives left
    int combo = 0;                  ///< combo count at the end
    std::uint64_t frames = 0;       ///< frames stepped
    double seconds = 0;             ///< game seconds simulated
    std::string screen = "fight";   ///< screen at the end: title, map, upgrades, settings, help, fight, complete, failed
    int totalStars = 0;             ///< best stars of every level added up
    int lifeUpgrades = 0;           ///< Life steps bought (lives above the first 3)
    int rangeUpgrades = 0;          ///< Range steps bought
    int incomeUpgrades = 0;         ///< Income steps bought
    std::string mode;               ///< "arena" or "daily" for an arena run; empty otherwise
    int score = 0;                  ///< an arena run's kills
    int wave = 0;                   ///< the wave an arena run reached


    // {"level":..,"result":..,"stars":..,"coins":..,"misses":..,"lives":..,"combo":..,
    //  "frames":..,"seconds":..,"screen":..,"totalStars":..,"upgrades":{"life":..,"range":..,"income":..}}
    // on one line, no newline; seconds to the microsecond. An arena run adds
    // ,"mode":..,"score":..,"wave":.. before the closing brace.
    std::string ToJson() const;
};

}  // namespace game
