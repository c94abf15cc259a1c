// One player's campaign: from a new save through the levels in order, as the
// autoplay bot plays them from the title. It plays the next open level it
// has not won (or, held by a star gate, replays the first level short of 3
// stars), retries a lost level, watches the map's coin ad now and then, and
// after every try buys upgrade steps by the bot's choice while it can afford
// them. The save file is carried from try to try, so coins, stars, upgrades
// and tutorial flags are the game's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "fight/Level.h"

namespace levelsim {

// The map's coin ad as the authored placement has it: its reward, and at most
// `impressions` in any `window` seconds of play.
struct CoinAdOffer {
    int coins = 0;        ///< 0: the map offers no coin ad
    int impressions = 0;  ///< 0: no limit
    double window = 0;    ///< s
    // From data/ads.json: the placement at the map ("MainMenu") that pays coins.
    static bool Load(const std::string& path, CoinAdOffer& out, std::string& error);

private:
    static bool ReadCoinAd(const nlohmann::json& placements, CoinAdOffer& out);
};

struct CampaignSpec {
    int profile = 0;  ///< PlayerProfile index
    std::uint64_t seed = 1;
    int lastLevel = 0;  ///< the campaign ends with this level's first win; 0: the last of the list
};

struct CampaignLevel {
    std::int16_t tries = 0;    ///< tries up to and with the first win (all, when never won)
    std::int16_t replays = 0;  ///< tries after the first win (for stars)
    bool won = false;
    std::int8_t steps[3] = {-1, -1, -1};  ///< Life, Range, Income steps owned at the first try; -1: never played
    std::int16_t bestStars = 0;
    float wonAt = -1;  ///< s of play at the end of the first win
};

// Plain data: workers write it into memory the parent reads.
struct CampaignRecord {
    static constexpr int kMaxLevels = 64;
    CampaignSpec spec;
    bool done = false;      ///< the campaign was played
    bool finished = false;  ///< the last level was won
    int stuckAt = 0;        ///< the level whose tries ran out; 0: none
    int tries = 0;          ///< every level played, retries and replays included
    int ads = 0;            ///< coin ads watched
    int coinsEarned = 0;    ///< strikes, bonuses and ads
    int coinsLeft = 0;      ///< the balance at the end
    int fullAt = 0;         ///< furthest level tried when the last upgrade step was bought; 0: never
    float playSeconds = 0;  ///< fights, panels, menus and ads
    CampaignLevel levels[kMaxLevels];
    char error[160] = {};
};

class Campaign {
public:
    static constexpr int kMaxTriesPerLevel = 60;  ///< then the player gives up: stuck
    static constexpr int kMaxTries = 1500;        ///< all levels together
    // Play time besides the fight (from its load to its outcome): the outcome
    // panel's 2.2 s, a look at it and the press (1 s), the loading panel of
    // the next level (4 s, 3.5 s of it before the load).
    static constexpr double kAroundAFight = 2.2 + 1.0 + 4.0;
    static constexpr double kAdSeconds = 30;  ///< a rewarded video, watched through
    // Chance that the player watches the map's coin ad after a try, when the
    // placement's limit allows it.
    static double AdRate(int profile);

    // `levels` is the authored list (LevelRun::Prepare must have run).
    static CampaignRecord Play(const CampaignSpec& spec, const std::vector<Level>& levels, const CoinAdOffer& ads);
};

}  // namespace levelsim
