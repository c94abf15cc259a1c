// Summing the runs up per level, and the flags.
#include "LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>

namespace levelsim {

const char* KindName(LevelKind k) {
    switch (k) {
        case LevelKind::DoubleHit: return "double";
        case LevelKind::Survival: return "survival";
        case LevelKind::Boss: return "boss";
        default: return "ordinary";
    }
}

// The order decides when a level has several marks: a boss level that is also survival counts as
// Boss, and survival goes before double hits.
LevelKind KindOf(const Level& l) {
    if (l.bossLevel) return LevelKind::Boss;
    if (l.survival) return LevelKind::Survival;
    if (l.doubleHitEnemies) return LevelKind::DoubleHit;
    return LevelKind::Ordinary;
}

double CellStats::meanDuration() const {
    if (durations.empty()) return 0;
    return std::accumulate(durations.begin(), durations.end(), 0.0) / static_cast<double>(durations.size());
}

double CellStats::p90Duration() const {
    if (durations.empty()) return 0;
    // Works on a copy, because nth_element reorders its input and this method is const.
    std::vector<float> d = durations;
    // The nearest-rank 90th percentile.
    const std::size_t k = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(d.size()))) - 1;
    std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(k), d.end());
    return d[k];
}

// Losses sit in byStars[0] and add nothing. Four wins with 1, 2, 3 and 3 stars give (1 + 2 + 6) /
// 4 = 2.25; a cell without wins gives 0.
double CellStats::starsOfAWin() const {
    return wins ? double(byStars[1] + 2 * byStars[2] + 3 * byStars[3]) / wins : 0;
}

LevelTable LevelTable::Build(const std::vector<Level>& levels, const std::vector<RunRecord>& records) {
    LevelTable t;
    // Rows follow the order of `levels`, and records find theirs by level number minus 1, so the
    // list must hold levels 1, 2, 3 and so on without gaps.
    for (const Level& l : levels) {
        LevelRow row;
        row.level = l;
        row.kind = KindOf(l);
        t.rows_.push_back(std::move(row));
    }
    for (const RunRecord& r : records) {
        // Only the level is range-checked; the profile and upgrade indexes are used as they are
        // and must fit the cells' arrays.
        if (r.spec.level < 1 || r.spec.level > static_cast<int>(t.rows_.size())) continue;
        CellStats& c = t.rows_[static_cast<std::size_t>(r.spec.level - 1)]
                           .cells[static_cast<std::size_t>(r.spec.profile)][static_cast<std::size_t>(r.spec.upgrades)];
        ++c.runs;
        c.wins += r.won;
        c.timeouts += r.timedOut;
        ++c.byStars[static_cast<std::size_t>(std::clamp(r.stars, 0, 3))];
        c.coins += r.coins;
        c.livesLost += r.livesLost;
        c.livesLostMax = std::max(c.livesLostMax, r.livesLost);
        // A win that cost 1 of 3 lives adds 0.33, while a loss or a timeout adds a full 1. The max
        // keeps the division sound when the starting lives are 0.
        c.lifeShare += r.won ? double(r.livesLost) / std::max(1, r.startingLives) : 1.0;
        // A run where no enemy came has -1 here; it is kept out of both the sum and its own count,
        // so the mean is not dragged down.
        if (r.firstReach >= 0) {
            c.reach += r.firstReach;
            ++c.reachRuns;
        }
        c.durations.push_back(r.duration);
    }
    // Running total of stars per profile while the rows are walked in level order.
    std::array<double, kProfiles.size()> stars{};
    for (LevelRow& row : t.rows_) {
        // Copied before this level's own stars are added at the end of the loop: with 2.5 stars
        // from level 1 and 2.0 from level 2, row 3 gets 4.5 and row 1 gets 0.
        row.starsBefore = stars;
        double share = 0;
        int runs = 0;
        // Relies on careful, middling and sloppy being neighbours in the profile numbering. The
        // shares are pooled and divided by all their runs, so a profile with more runs weighs
        // more: 7.5 lost shares over 30 runs give 0.25.
        for (int p = kCareful; p <= kSloppy; ++p) {
            share += row.at(p, 0).lifeShare;
            runs += row.at(p, 0).runs;
        }
        row.difficulty = runs ? share / runs : 0;
        double reach = 0;
        int reachRuns = 0;
        // Starts at profile 0, so unlike the difficulty it also takes in the player before the
        // careful one. The mean is again over pooled runs, and -1 says that no enemy came in any
        // of them.
        for (std::size_t p = 0; p <= kSloppy; ++p) {
            reach += row.at(static_cast<int>(p), 0).reach;
            reachRuns += row.at(static_cast<int>(p), 0).reachRuns;
        }
        row.firstReach = reachRuns ? reach / reachRuns : -1;
        for (std::size_t p = 0; p < kProfiles.size(); ++p) stars[p] += row.at(static_cast<int>(p), 0).starsOfAWin();
    }
    // Has to follow the loop, as the flags compare finished difficulties and star totals.
    t.Flag();
    return t;
}

void LevelTable::Flag() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        LevelRow& row = rows_[i];
        char buf[96];
        // The first row has nothing before it to compare with. A rise from 0.30 to 0.62 gives
        // "jump+0.32"; a fall in difficulty raises no flag.
        if (i > 0 && row.difficulty - rows_[i - 1].difficulty > kJumpLimit) {
            std::snprintf(buf, sizeof buf, "jump+%.2f", row.difficulty - rows_[i - 1].difficulty);
            row.flags.push_back(buf);
        }
        for (std::size_t u = 0; u < kMainStates; ++u) {
            const CellStats& c = row.at(kPerfect, static_cast<int>(u));
            // The perfect player is expected to win each run unhurt. A cell without runs says
            // nothing and is passed over; when runs were both lost and hit, only "loses" is
            // reported.
            if (c.runs && (c.wins < c.runs || c.livesLostMax > 0)) {
                std::snprintf(buf, sizeof buf, "perfect-%s:%s", c.wins < c.runs ? "loses" : "hit",
                              kUpgradeStates[u].name.data());
                row.flags.push_back(buf);
            }
        }
        int timeouts = 0;
        // Counts over every player and upgrade state, so one timeout anywhere is enough to flag
        // the level.
        for (const auto& perProfile : row.cells)
            for (const CellStats& c : perProfile) timeouts += c.timeouts;
        if (timeouts > 0) row.flags.push_back("endless:" + std::to_string(timeouts));
        for (std::size_t p = 0; p <= kSloppy; ++p)
            if (row.starsBefore[p] + 1e-9 < row.level.requiresStars) {
                std::snprintf(buf, sizeof buf, "stars:%s(%.1f<%d)", kProfiles[p].name.data(), row.starsBefore[p],
                              row.level.requiresStars);
                row.flags.push_back(buf);
            }
    }
}

void LevelTable::Print(std::ostream& out) const {
    char buf[512];
    out << "win % per player (perfect careful middling sloppy erratic) and upgrades; stars, coins and durations of the\n"
           "middling player without upgrades; reach: s from the enemies' start to the first enemy in reach\n"
           "(no upgrades);"
           " lost: most lives the perfect player lost; diff: mean share of lives lost (careful..sloppy, no upgrades)\n";
    std::snprintf(buf, sizeof buf, "%-3s %-8s %3s | %-19s | %-19s | %-19s | %-11s | %5s | %5s %5s | %5s | %4s | %4s | %s\n",
                  "lvl", "kind", "req", "none", "half", "full", "1*/2*/3* %", "coins", "dur", "p90", "reach", "lost",
                  "diff", "flags");
    out << buf;
    for (const LevelRow& row : rows_) {
        // One string per upgrade state with a three-character percentage per player; five of them
        // and four spaces fill the 19 characters of the heading's columns.
        std::string wins[kUpgradeStates.size()];
        for (std::size_t u = 0; u < kUpgradeStates.size(); ++u)
            for (std::size_t p = 0; p < kProfiles.size(); ++p) {
                std::snprintf(buf, sizeof buf, "%s%3.0f", p ? " " : "",
                              100 * row.at(static_cast<int>(p), static_cast<int>(u)).winRate());
                wins[u] += buf;
            }
        const CellStats& mid = row.at(kMiddling, 0);
        int perfectLost = 0;
        // Looks at the same upgrade states as the "perfect" flags, so the "lost" column agrees
        // with them.
        for (std::size_t u = 0; u < kMainStates; ++u)
            perfectLost = std::max(perfectLost, row.at(kPerfect, static_cast<int>(u)).livesLostMax);
        std::string flags;
        for (const std::string& f : row.flags) flags += (flags.empty() ? "" : " ") + f;
        std::snprintf(buf, sizeof buf,
                      "%3d %-8s %3d | %s | %s | %s | %3.0f/%3.0f/%3.0f | %5.1f | %5.1f %5.1f | %5.2f | %4d | %4.2f | %s\n",
                      row.level.level, KindName(row.kind), row.level.requiresStars, wins[0].c_str(), wins[1].c_str(),
                      wins[2].c_str(), 100 * mid.starRate(1), 100 * mid.starRate(2), 100 * mid.starRate(3),
                      mid.meanCoins(), mid.meanDuration(), mid.p90Duration(), row.firstReach,
                      perfectLost, row.difficulty, flags.c_str());
        out << buf;
    }
}

void LevelTable::WriteCsv(std::ostream& out) const {
    out << "level,name,kind,requires_stars,profile,reaction_s,mistake_chance,upgrades,runs,win_rate,star1_rate,"
           "star2_rate,star3_rate,mean_coins,mean_duration_s,p90_duration_s,first_reach_s,mean_lives_lost,"
           "max_lives_lost,stars_before,difficulty,flags\n";
    char buf[512];
    for (const LevelRow& row : rows_) {
        std::string flags;
        for (const std::string& f : row.flags) flags += (flags.empty() ? "" : " ") + f;
        for (std::size_t p = 0; p < kProfiles.size(); ++p)
            for (std::size_t u = 0; u < kUpgradeStates.size(); ++u) {
                const CellStats& c = row.at(static_cast<int>(p), static_cast<int>(u));
                // Every player and upgrade pair gets a line, even without runs: its rates are then
                // 0 and its reach -1. Difficulty and flags belong to the level and repeat on each
                // of its lines, while stars_before changes with the player only. The name is
                // quoted so that a comma in it does not split the field.
                std::snprintf(buf, sizeof buf,
                              "%d,\"%s\",%s,%d,%s,%.2f,%.2f,%s,%d,%.3f,%.3f,%.3f,%.3f,%.2f,%.2f,%.2f,%.2f,%.3f,%d,%.2f,"
                              "%.3f,\"%s\"\n",
                              row.level.level, row.level.name.c_str(), KindName(row.kind), row.level.requiresStars,
                              kProfiles[p].name.data(), static_cast<double>(kProfiles[p].bot.reactionTime),
                              static_cast<double>(kProfiles[p].bot.mistakeChance), kUpgradeStates[u].name.data(),
                              c.runs, c.winRate(), c.starRate(1), c.starRate(2), c.starRate(3), c.meanCoins(),
                              c.meanDuration(), c.p90Duration(), c.meanReach(), c.meanLivesLost(), c.livesLostMax,
                              row.starsBefore[p], row.difficulty, flags.c_str());
                out << buf;
            }
    }
}

}  // namespace levelsim
