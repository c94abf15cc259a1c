// The simulator's band check on small made-up tables: a clean table passes,
// and each kind of fault names the level and the number that left its band.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levelsim/Bands.h"
#include "levelsim/LevelTable.h"

namespace {

using levelsim::RunRecord;

struct Table {
    std::vector<Level> levels;
    std::vector<RunRecord> runs;  // one per level and profile, no upgrades

    RunRecord& run(int level, int profile) { return runs[static_cast<std::size_t>((level - 1) * 4 + profile)]; }
};

// Two ordinary levels and a boss: every player wins, the sloppy one loses a
// life on level 2 and two on the boss, so the boss is the hardest.
Table Clean() {
    Table t;
    for (int n = 1; n <= 3; ++n) {
        Level l;
        l.name = "L" + std::to_string(n);
        l.level = n;
        l.requiresStars = 2 * (n - 1);
        l.bossLevel = n == 3;
        t.levels.push_back(l);
        for (int p = 0; p < 4; ++p) {
            RunRecord r;
            r.spec = {n, p, 0, 1};
            r.done = r.won = true;
            r.stars = 3;
            r.firstReach = 2.5f;
            r.duration = 20;
            t.runs.push_back(r);
        }
    }
    t.run(2, levelsim::kSloppy).livesLost = 1;
    t.run(3, levelsim::kSloppy).livesLost = 2;
    return t;
}

std::vector<std::string> Check(const Table& t) {
    return levelsim::Bands::Check(levelsim::LevelTable::Build(t.levels, t.runs));
}

TEST(LevelSimBands, ACleanTablePasses) { EXPECT_EQ(Check(Clean()), std::vector<std::string>{}); }

TEST(LevelSimBands, EachFaultNamesTheLevelAndTheNumber) {
    struct Case {
        const char* what;
        std::function<void(Table&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"perfect player hit", [](Table& t) { t.run(2, levelsim::kPerfect).livesLost = 1; },
         "level 2 (ordinary): the perfect player loses up to 1 lives"},
        {"perfect player hit thrice by the boss", [](Table& t) { t.run(3, levelsim::kPerfect).livesLost = 3; },
         "level 3 (boss): the perfect player loses up to 3 lives without upgrades (band: 2)"},
        {"perfect player beaten", [](Table& t) { t.run(1, levelsim::kPerfect).won = false; },
         "level 1 (ordinary): the perfect player wins 0 %"},
        {"slow first enemy", [](Table& t) { for (int p = 0; p < 4; ++p) t.run(1, p).firstReach = 3.5f; },
         "level 1 (ordinary): first enemy in reach after 3.50 s"},
        {"easy boss", [](Table& t) { t.run(3, levelsim::kSloppy).livesLost = 0; },
         "level 3 (boss): difficulty 0.00 is under level 2's 0.11"},
        {"middling loses", [](Table& t) { t.run(2, levelsim::kMiddling).won = false; },
         "level 2 (ordinary): the middling player wins 0 %"},
        {"star gate too high", [](Table& t) { t.levels[1].requiresStars = 4; },
         "level 2 (ordinary): the middling player holds 3.0 stars by then, the level asks 4"},
        {"easier than the level before", [](Table& t) { t.run(1, levelsim::kSloppy).livesLost = 2; },
         "level 2 (ordinary): difficulty 0.11 is under level 1's 0.22"},
        {"careful not ahead", [](Table& t) { t.run(1, levelsim::kCareful).stars = 2; },
         "level 2 (ordinary): the careful player holds 2.0 stars by then, short of 3.0"},
        {"jump", [](Table& t) { t.run(2, levelsim::kCareful).won = false; },
         "level 2 (ordinary): difficulty 0.44 jumps 0.44 over level 1's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t = Clean();
        c.spoil(t);
        const std::vector<std::string> lines = Check(t);
        bool found = false;
        for (const std::string& l : lines) found = found || l.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(found) << testing::PrintToString(lines);
    }
}

// Fewer seeds, looser comparisons: the slack lets a boss sit a little under a neighbour.
TEST(LevelSimBands, SlackLoosensTheComparisonsOfTwoLevels) {
    Table t = Clean();
    t.run(3, levelsim::kSloppy).livesLost = 0;
    t.run(3, levelsim::kMiddling).livesLost = 1;  // the boss at 0.11, as level 2
    t.run(2, levelsim::kMiddling).livesLost = 1;  // level 2 at 0.22
    EXPECT_FALSE(Check(t).empty());
    EXPECT_EQ(levelsim::Bands::Check(levelsim::LevelTable::Build(t.levels, t.runs), 0.12), std::vector<std::string>{});
}

}  // namespace
