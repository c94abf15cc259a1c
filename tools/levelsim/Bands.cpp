/*
 * Holds the rows of a level table against the tuning limits and words each breach as a line of
 * text. A single pass in list order first tests a row alone, then against its neighbours. At a
 * boss row it also judges the stretch of levels since the boss before, so the rows must come in
 * play order. Only the stretch's first index and the earlier stretches' means are carried from row
 * to row.
 */
#include "Bands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelsim {

std::vector<std::string> Bands::Check(const LevelTable& table, double slack) {
    std::vector<std::string> out;
    char buf[256];
    // The level's prefix goes in first and the message is written right behind it, n characters
    // in; a message too long for the rest of buf is cut.
    const auto say = [&](const LevelRow& row, const char* fmt, auto... args) {
        const int n = std::snprintf(buf, sizeof buf, "level %d (%s): ", row.level.level, KindName(row.kind));
        std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), fmt, args...);
        out.emplace_back(buf);
    };
    const auto& rows = table.rows();
    std::size_t stretchStart = 0;  // first level after the last boss
    std::vector<double> stretchMeans;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& row = rows[i];
        const double d = row.difficulty;
        for (std::size_t u = 0; u < kMainStates; ++u) {
            const CellStats& c = row.at(kPerfect, static_cast<int>(u));
            // Compares counts, not the rate, so one lost run is enough: 19 wins in 20 runs is
            // reported. A cell without runs is passed over.
            if (c.runs && c.wins < c.runs)
                say(row, "the perfect player wins %.0f %% with upgrades %s (band: 100 %%)", 100 * c.winRate(),
                    kUpgradeStates[u].name.data());
        }
        const int hitsAllowed = row.kind == LevelKind::Boss ? kPerfectBossHits : 0;
        if (const CellStats& c = row.at(kPerfect, 0); c.livesLostMax > hitsAllowed)
            say(row, "the perfect player loses up to %d lives without upgrades (band: %d)", c.livesLostMax,
                hitsAllowed);
        if (row.firstReach < kReachMin || row.firstReach > kReachMax)
            say(row, "first enemy in reach after %.2f s (band: %.1f-%.1f s)", row.firstReach, kReachMin, kReachMax);
        const bool firstHalf = FirstHalf(i, rows.size());
        if (const CellStats& c = row.at(kMiddling, 0); firstHalf && c.runs && c.winRate() < kMiddlingWinMin)
            say(row, "the middling player wins %.0f %% (band: at least %.0f %%)", 100 * c.winRate(),
                100 * kMiddlingWinMin);
        const int gate = row.level.requiresStars;
        // The 1e-9 keeps rounding from failing a player who holds exactly the stars the gate asks.
        if (firstHalf && row.starsBefore[kMiddling] + 1e-9 < gate)
            say(row, "the middling player holds %.1f stars by then, the level asks %d", row.starsBefore[kMiddling], gate);
        // The larger lead counts: a gate of 4 asks 5 stars (15 % is only 0.6), a gate of 20 asks
        // 23.
        const double ahead = gate + std::max<double>(kCarefulAheadMin, kCarefulAheadShare * gate);
        if (firstHalf && gate > 0 && row.starsBefore[kCareful] + 1e-9 < ahead)
            say(row, "the careful player holds %.1f stars by then, short of %.1f (the gate %d and the lead)",
                row.starsBefore[kCareful], ahead, gate);
        if (i > 0) {
            const LevelRow& prev = rows[i - 1];
            if (d - prev.difficulty > LevelTable::kJumpLimit + slack)
                say(row, "difficulty %.2f jumps %.2f over level %d's (band: at most %.2f)", d, d - prev.difficulty,
                    prev.level.level, LevelTable::kJumpLimit);
            // After a boss the level may be at most 0.05 harder, and any drop passes; elsewhere it
            // may be at most 0.05 easier. So 0.40 followed by 0.36 holds, 0.34 does not.
            if (prev.kind == LevelKind::Boss) {
                if (d > prev.difficulty + kTwoLevelTolerance + slack)
                    say(row, "difficulty %.2f is no rest after level %d's %.2f", d, prev.level.level, prev.difficulty);
            } else if (d + kTwoLevelTolerance + slack < prev.difficulty) {
                say(row, "difficulty %.2f is under level %d's %.2f (band: at least as hard, but after a boss)", d,
                    prev.level.level, prev.difficulty);
            }
        }
        // Needs a neighbour on both sides, so a first or last level is skipped. Neighbours at 0.20
        // and 0.30 allow 0.15 to 0.50 without slack.
        if (row.kind == LevelKind::Survival && i > 0 && i + 1 < rows.size()) {
            const double lo = std::min(rows[i - 1].difficulty, rows[i + 1].difficulty);
            const double hi = std::max(rows[i - 1].difficulty, rows[i + 1].difficulty);
            if (d + kTwoLevelTolerance + slack < lo || d > hi + kSurvivalAboveNeighbours + kTwoLevelTolerance + slack)
                say(row, "difficulty %.2f against its neighbours' %.2f-%.2f (band: from the lower to %.2f above the higher)",
                    d, lo, hi, kSurvivalAboveNeighbours);
        }
        if (row.kind == LevelKind::Boss) {
            double sum = 0;
            // The boss itself counts in the sum but is not compared with itself.
            for (std::size_t k = stretchStart; k <= i; ++k) {
                sum += rows[k].difficulty;
                if (k < i && rows[k].difficulty > d + kTwoLevelTolerance + slack)
                    say(row, "difficulty %.2f is under level %d's %.2f (a boss is the hardest of its stretch)", d,
                        rows[k].level.level, rows[k].difficulty);
            }
            const double mean = sum / static_cast<double>(i - stretchStart + 1);
            // An equal mean is reported too when slack is 0, since a stretch must be harder than
            // the one before.
            if (!stretchMeans.empty() && mean + slack <= stretchMeans.back())
                say(row, "levels %d-%d average %.2f, not above the stretch before (%.2f)",
                    rows[stretchStart].level.level, row.level.level, mean, stretchMeans.back());
            // Stored even after a report, so the next stretch is measured against this one. Levels
            // behind the last boss never reach this point and form no stretch.
            stretchMeans.push_back(mean);
            stretchStart = i + 1;
        }
    }
    return out;
}

}  // namespace levelsim
