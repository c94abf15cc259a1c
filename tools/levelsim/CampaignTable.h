// The campaigns summed up per player and level: how many tries each level
// took, the win rate with the upgrades owned by then, those upgrades, and the
// play time so far; and per player the whole campaign's time, ads and the
// level where the last upgrade step was bought.
#pragma once

#include <array>
#include <iosfwd>
#include <vector>

#include "Campaign.h"
#include "LevelTable.h"
#include "Profiles.h"

namespace levelsim {

struct CampaignCell {
    int reached = 0;   ///< campaigns that played the level
    int won = 0;       ///< of them, those that won it
    int firstTryWins = 0;  ///< those that won it at the first try
    int tries = 0;     ///< sum, up to and with the first win
    int maxTries = 0;
    int replays = 0;   ///< sum of the tries after the first win
    std::array<double, 3> steps{};  ///< sums of the Life, Range, Income steps owned at the first try
    double wonAt = 0;  ///< sum of the play s at the first win, over the campaigns that won

    // Wins per try with the upgrades owned by then.
    double winRate() const { return tries ? double(won) / tries : 0; }
    double firstTryRate() const { return reached ? double(firstTryWins) / reached : 0; }
    double meanTries() const { return reached ? double(tries) / reached : 0; }
    double meanSteps(int track) const { return reached ? steps[static_cast<std::size_t>(track)] / reached : 0; }
    double minutesAtWin() const { return won ? wonAt / won / 60 : 0; }
};

struct CampaignProfile {
    int profile = 0;
    int campaigns = 0, finished = 0;
    int lastLevel = 0;              ///< the level its campaigns end with
    std::vector<double> minutes;    ///< play time of each campaign
    double tries = 0, ads = 0, coinsEarned = 0, coinsLeft = 0;  ///< sums
    int everFull = 0;               ///< campaigns that bought every step
    double fullAt = 0;              ///< sum of the level of the last step, over those
    int fullFirst = 0;              ///< the earliest such level; 0: none
    std::vector<int> stuck;         ///< levels campaigns gave up at
    std::vector<CampaignCell> levels;

    double meanMinutes() const;
    double minMinutes() const;
    double maxMinutes() const;
};

class CampaignTable {
public:
    static CampaignTable Build(const std::vector<Level>& levels, const std::vector<CampaignRecord>& records);

    void Print(std::ostream& out) const;
    void WriteCsv(std::ostream& out) const;

    const std::vector<Level>& levels() const { return levels_; }
    const std::vector<CampaignProfile>& profiles() const { return profiles_; }
    const CampaignProfile* find(int profile) const;

private:
    std::vector<Level> levels_;
    std::vector<CampaignProfile> profiles_;  ///< in profile order, only those played
};

}  // namespace levelsim
