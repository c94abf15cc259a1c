/*
 * Folds the records of simulated campaigns into one entry per player and, inside it, one cell per
 * level, then prints them as a text table or as CSV. Build does the folding in a single pass and
 * keeps sums and counts; the means and rates are divided out only when the writers read them.
 * Entries stay sorted by profile number whatever order the records come in, so both writers list
 * the players alike. Both also leave out a level that none of a player's campaigns reached.
 */
#include "CampaignTable.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace levelsim {

// The start value 0.0 makes accumulate add in double; an int 0 would cut every partial sum to
// whole minutes. No campaigns give 0 instead of 0/0.
double CampaignProfile::meanMinutes() const {
    return minutes.empty() ? 0 : std::accumulate(minutes.begin(), minutes.end(), 0.0) / static_cast<double>(minutes.size());
}
// On an empty list min_element returns end(), which must not be dereferenced, hence the test
// first; the same holds for the maximum.
double CampaignProfile::minMinutes() const { return minutes.empty() ? 0 : *std::min_element(minutes.begin(), minutes.end()); }
double CampaignProfile::maxMinutes() const { return minutes.empty() ? 0 : *std::max_element(minutes.begin(), minutes.end()); }

// Gives nullptr for a player without a finished record. The pointer refers into profiles_, so it
// lasts only as long as this table.
const CampaignProfile* CampaignTable::find(int profile) const {
    for (const CampaignProfile& p : profiles_)
        if (p.profile == profile) return &p;
    return nullptr;
}

CampaignTable CampaignTable::Build(const std::vector<Level>& levels, const std::vector<CampaignRecord>& records) {
    CampaignTable t;
    t.levels_ = levels;
    for (const CampaignRecord& r : records) {
        // A record that was not played through carries no results, and it must not create an entry
        // for its player either.
        if (!r.done) continue;
        auto it = std::find_if(t.profiles_.begin(), t.profiles_.end(),
                               [&](const CampaignProfile& p) { return p.profile == r.spec.profile; });
        // The first record of a player makes the entry, with a cell for each level. upper_bound
        // finds the first entry with a larger number: with 0 and 3 present, 2 goes in before 3.
        // The insert may move the vector's storage, so `it` is taken anew from its result.
        if (it == t.profiles_.end()) {
            CampaignProfile p;
            p.profile = r.spec.profile;
            p.levels.resize(levels.size());
            it = t.profiles_.insert(std::upper_bound(t.profiles_.begin(), t.profiles_.end(), p,
                                                     [](const CampaignProfile& a, const CampaignProfile& b) {
                                                         return a.profile < b.profile;
                                                     }),
                                    p);
        }
        CampaignProfile& p = *it;
        ++p.campaigns;
        p.finished += r.finished;
        // A lastLevel of 0 in the spec means the campaign runs to the end of the list, so the
        // level count stands in for it.
        p.lastLevel = std::max(p.lastLevel, r.spec.lastLevel > 0 ? r.spec.lastLevel : static_cast<int>(levels.size()));
        p.minutes.push_back(r.playSeconds / 60.0);
        p.tries += r.tries;
        p.ads += r.ads;
        p.coinsEarned += r.coinsEarned;
        p.coinsLeft += r.coinsLeft;
        if (r.fullAt > 0) {
            ++p.everFull;
            p.fullAt += r.fullAt;
            // 0 means no campaign got there yet, so it must not enter the min, which would then
            // stay 0 for good.
            p.fullFirst = p.fullFirst ? std::min(p.fullFirst, r.fullAt) : r.fullAt;
        }
        if (r.stuckAt > 0) p.stuck.push_back(r.stuckAt);
        // Bounded by both sizes, so that i stays inside p.levels and inside the record's own
        // limit.
        const std::size_t n = std::min<std::size_t>(levels.size(), CampaignRecord::kMaxLevels);
        for (std::size_t i = 0; i < n; ++i) {
            const CampaignLevel& l = r.levels[i];
            // Zero tries means the campaign never got to this level; counting it would pull down
            // the means, which divide by `reached`.
            if (l.tries == 0) continue;
            CampaignCell& c = p.levels[i];
            ++c.reached;
            c.won += l.won;
            c.firstTryWins += l.won && l.tries == 1;
            c.tries += l.tries;
            c.maxTries = std::max<int>(c.maxTries, l.tries);
            c.replays += l.replays;
            for (int k = 0; k < 3; ++k) c.steps[static_cast<std::size_t>(k)] += l.steps[k];
            // Added for wins only, because minutesAtWin divides this sum by `won`.
            if (l.won) c.wonAt += l.wonAt;
        }
    }
    return t;
}

void CampaignTable::Print(std::ostream& out) const {
    char line[256];
    out << "campaign: each player from a new save through the levels in order; retries, replays for stars,\n"
           "upgrades bought after every try (cheapest first), the map's coin ad at the player's rate.\n"
           "time: minutes of play (fights, panels, menus, ads); full: level where the last upgrade step was bought\n";
    out << "player    ads/try | runs done | time mean   min   max | tries  ads | coins earned  left | full at (first)\n";
    for (const CampaignProfile& p : profiles_) {
        const double n = p.campaigns ? p.campaigns : 1;
        std::snprintf(line, sizeof line, "%-9s %7.2f | %4d %4d | %9.1f %5.1f %5.1f | %5.1f %4.1f | %12.0f %5.0f | ",
                      PlayerProfile(p.profile).name.data(), Campaign::AdRate(p.profile), p.campaigns, p.finished,
                      p.meanMinutes(), p.minMinutes(), p.maxMinutes(), p.tries / n, p.ads / n, p.coinsEarned / n,
                      p.coinsLeft / n);
        out << line;
        // The mean covers just the campaigns that bought everything. With two of five full at
        // levels 18 and 22 this prints "20.0 (18) in 2 of 5".
        if (p.everFull)
            std::snprintf(line, sizeof line, "%.1f (%d) in %d of %d", p.fullAt / p.everFull, p.fullFirst, p.everFull,
                          p.campaigns);
        else
            std::snprintf(line, sizeof line, "never");
        out << line;
        for (const int s : p.stuck) out << " stuck:" << s;
        out << '\n';
    }
    for (const CampaignProfile& p : profiles_) {
        out << '\n' << PlayerProfile(p.profile).name << ": per level, the campaigns that reached it\n";
        out << "lvl kind     req | runs  win %  tries  max | replays | steps life range income | min at win\n";
        for (std::size_t i = 0; i < levels_.size() && i < p.levels.size(); ++i) {
            const CampaignCell& c = p.levels[i];
            if (!c.reached) continue;
            // The win rate is wins per try, not per campaign: 4 campaigns that won in 10 tries
            // together show 40.0, with 2.50 mean tries.
            std::snprintf(line, sizeof line, "%3d %-8s %3d | %4d  %5.1f  %5.2f %4d | %7.2f | %10.1f %5.1f %6.1f | %10.1f\n",
                          levels_[i].level, KindName(KindOf(levels_[i])), levels_[i].requiresStars, c.reached,
                          100 * c.winRate(), c.meanTries(), c.maxTries, c.reached ? double(c.replays) / c.reached : 0,
                          c.meanSteps(0), c.meanSteps(1), c.meanSteps(2), c.minutesAtWin());
            out << line;
        }
    }
}

void CampaignTable::WriteCsv(std::ostream& out) const {
    out << "profile,level,kind,requiresStars,campaigns,won,winRate,meanTries,maxTries,replays,lifeSteps,rangeSteps,"
           "incomeSteps,minutesAtWin\n";
    char line[320];
    for (const CampaignProfile& p : profiles_)
        for (std::size_t i = 0; i < levels_.size() && i < p.levels.size(); ++i) {
            const CampaignCell& c = p.levels[i];
            if (!c.reached) continue;
            // Here winRate stays a fraction from 0 to 1, unlike the printed table's percent.
            std::snprintf(line, sizeof line, "%s,%d,%s,%d,%d,%d,%.4f,%.3f,%d,%d,%.3f,%.3f,%.3f,%.3f\n",
                          PlayerProfile(p.profile).name.data(), levels_[i].level, KindName(KindOf(levels_[i])),
                          levels_[i].requiresStars, c.reached, c.won, c.winRate(), c.meanTries(), c.maxTries,
                          c.replays, c.meanSteps(0), c.meanSteps(1), c.meanSteps(2), c.minutesAtWin());
            out << line;
        }
}

}  // namespace levelsim
