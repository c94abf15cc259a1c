// The campaign's band check on small made-up campaigns: a clean set passes,
// and each kind of fault names the player, the level and the number.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levelsim/CampaignBands.h"
#include "levelsim/CampaignTable.h"

namespace {

using levelsim::CampaignRecord;

constexpr int kCampaignLevels = 10;

// A made-up set of campaigns that a test may spoil before the check. runs has to stay in the order
// CleanCampaigns fills it, player by player and seed by seed, because run() works out the index:
// profile 2 with seed 1 is entry 5.
struct Campaigns {
    std::vector<Level> levels;
    std::vector<CampaignRecord> runs;  // two seeds of each player

    CampaignRecord& run(int profile, int seed = 0) { return runs[static_cast<std::size_t>(profile * 2 + seed)]; }
};

// Ten levels; every player wins each at the first try, but the middling one
// needs three tries on levels 7 and 9 (its walls); 150 minutes of play for
// the middling player; the last upgrade step bought at level 9; the newcomer
// wins level 1.
Campaigns CleanCampaigns() {
    Campaigns c;
    for (int n = 1; n <= kCampaignLevels; ++n) {
        Level l;
        l.name = "L" + std::to_string(n);
        l.level = n;
        c.levels.push_back(l);
    }
    for (int p = 0; p < levelsim::kPlayerCount; ++p)
        for (int s = 0; s < 2; ++s) {
            CampaignRecord r;
            // The seeds in the spec are 1 and 2, while run() takes 0 and 1 as positions.
            r.spec = {p, static_cast<std::uint64_t>(s + 1), p == levelsim::kNewcomer ? 1 : 0};
            r.done = r.finished = true;
            r.playSeconds = 150 * 60;
            // 0 has to count as never owning every step, or the clean set would break the band of
            // not before level 8.
            r.fullAt = p == levelsim::kSloppy ? 9 : 0;
            for (int n = 0; n < (p == levelsim::kNewcomer ? 1 : kCampaignLevels); ++n) {
                r.levels[n].tries = 1;
                r.levels[n].won = true;
                // In seconds: level 7, at index 6, is first won at 420, the 7 minutes that the
                // table test expects.
                r.levels[n].wonAt = 60.0f * (n + 1);
                for (auto& st : r.levels[n].steps) st = 0;
            }
            // Indices 6 and 8 are levels 7 and 9. Two walls are the fewest that the band of 2-6
            // allows.
            if (p == levelsim::kMiddling) r.levels[6].tries = r.levels[8].tries = 3;
            c.runs.push_back(r);
        }
    return c;
}

std::vector<std::string> CheckCampaigns(const Campaigns& c) {
    return levelsim::CampaignBands::Check(levelsim::CampaignTable::Build(c.levels, c.runs));
}

TEST(LevelSimCampaignBands, ACleanCampaignPasses) { EXPECT_EQ(CheckCampaigns(CleanCampaigns()), std::vector<std::string>{}); }

TEST(LevelSimCampaignBands, EachFaultNamesThePlayerAndTheNumber) {
    struct Case {
        const char* what;
        std::function<void(Campaigns&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"perfect player retries", [](Campaigns& c) { c.run(levelsim::kPerfect, 1).levels[3].tries = 2; },
         "level 4 (ordinary): the perfect player's campaign took up to 2 tries (band: 1)"},
        {"careful player's third try", [](Campaigns& c) { c.run(levelsim::kCareful).levels[9].tries = 3; },
         "level 10 (ordinary): the careful player's campaign took up to 3 tries (band: 2)"},
        {"middling too quick",
         [](Campaigns& c) {
             // Both seeds have to change, since the band is on the mean: 90 and 150 minutes would
             // give 120, which is still inside.
             c.run(levelsim::kMiddling, 0).playSeconds = c.run(levelsim::kMiddling, 1).playSeconds = 90 * 60;
         },
         "the middling player's campaign takes 90 minutes (band: 120-180)"},
        {"a wall early", [](Campaigns& c) { c.run(levelsim::kMiddling).levels[1].tries = 4; },
         "level 2 (ordinary): a wall in the first half"},
        {"no walls",
         [](Campaigns& c) {
             // Both walls go, on both seeds, so that the count drops to 0.
             for (int s = 0; s < 2; ++s) c.run(levelsim::kMiddling, s).levels[6].tries = c.run(levelsim::kMiddling, s).levels[8].tries = 1;
         },
         "the middling player meets 0 walls in the second half (band: 2-6)"},
        {"sloppy gives up",
         [](Campaigns& c) {
             CampaignRecord& r = c.run(levelsim::kSloppy, 1);
             r.finished = false;
             // stuckAt is a level number while levels is indexed from 0, so 8 here and levels[7]
             // below mean the same level.
             r.stuckAt = 8;
             r.levels[7].won = false;
             r.levels[7].tries = 60;
         },
         "the sloppy player finishes 1 of 2 campaigns (band: all), stuck at level 8"},
        {"upgrades full halfway", [](Campaigns& c) { c.run(levelsim::kCareful).fullAt = 5; },
         "the careful player owns every upgrade step at level 5 (band: not before 8)"},
        {"newcomer loses level 1", [](Campaigns& c) { c.run(levelsim::kNewcomer, 1).levels[0].tries = 2; },
         "level 1: the newcomer wins 50 % at the first try (band: at least 90 %)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh set for each case, so that one fault does not carry over into the next.
        Campaigns c = CleanCampaigns();
        k.spoil(c);
        const std::vector<std::string> lines = CheckCampaigns(c);
        bool found = false;
        // rfind from position 0 matches at the start of the line only. Other lines may stand
        // beside the expected one, as one change can break more than one band.
        for (const std::string& l : lines) found = found || l.rfind(k.expected, 0) == 0;
        EXPECT_TRUE(found) << testing::PrintToString(lines);
    }
}

// The table a player's campaigns make: wins per try with what it owned then,
// the tries, and the minutes by the first win.
TEST(LevelSimCampaignTable, SumsTheTriesTheUpgradesAndThePlayTimePerLevel) {
    Campaigns c = CleanCampaigns();
    // Both campaigns take three tries on level 7, so steps of 4 and 2 give a mean of 3, whether
    // counted by campaign or by try.
    c.run(levelsim::kMiddling, 0).levels[6].steps[1] = 4;
    c.run(levelsim::kMiddling, 1).levels[6].steps[1] = 2;
    const levelsim::CampaignTable t = levelsim::CampaignTable::Build(c.levels, c.runs);
    const levelsim::CampaignProfile* m = t.find(levelsim::kMiddling);
    ASSERT_TRUE(m);
    const levelsim::CampaignCell& wall = m->levels[6];
    EXPECT_EQ(wall.reached, 2);
    EXPECT_EQ(wall.tries, 6);
    // Two wins, one a seed, over 3 + 3 tries.
    EXPECT_DOUBLE_EQ(wall.winRate(), 2.0 / 6);
    EXPECT_DOUBLE_EQ(wall.meanSteps(1), 3);
    EXPECT_DOUBLE_EQ(wall.minutesAtWin(), 7);
    EXPECT_DOUBLE_EQ(m->meanMinutes(), 150);
    EXPECT_EQ(t.find(levelsim::kNewcomer)->levels[1].reached, 0) << "the newcomer plays level 1 only";
}

}  // namespace
