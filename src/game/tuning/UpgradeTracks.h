// The authored prices and reach totals of the three upgrade tracks
// (data/upgrades.json): ten steps each, prices that do not fall along a
// track, range totals that rise.
#pragma once

#include <string>
#include <vector>

namespace game {

struct UpgradeTracks {
    struct Step {
        int upgradePrice = 0;    ///< coins
        float upgradeRange = 0;  ///< range track only: total extra reach once owned, world units
    };
    static constexpr int kSteps = 10;
    // The most a range total may be, in world units: the widest attack-range zone.
    static constexpr double kMaxRange = 20;
    std::vector<Step> life, range, income;

    // Reads `path`; false with `error` naming the file, track and step when it is bad.
    static bool Load(const std::string& path, UpgradeTracks& out, std::string& error);
};

}  // namespace game
