/*
 * Checks the combined campaign results of the simulated players against their limits and collects
 * a line for each breach. Limits meant for one player look that player up and are skipped when the
 * table lacks it; finishing and the time of the last upgrade are checked for whoever is in the
 * table. Lines therefore come out grouped by limit, not by level.
 */
#include "CampaignBands.h"

#include <cmath>
#include <cstdio>

namespace levelsim {

std::vector<std::string> CampaignBands::Check(const CampaignTable& table) {
    std::vector<std::string> out;
    char buf[256];
    const auto& levels = table.levels();
    const int n = static_cast<int>(levels.size());
    // Takes a 0-based index into the list, while the text shows the level's own number.
    const auto level = [&](std::size_t i) {
        return "level " + std::to_string(levels[i].level) + " (" + KindName(KindOf(levels[i])) + ")";
    };
    const auto name = [](int profile) { return std::string(PlayerProfile(profile).name); };

    // Judges the worst campaign through maxTries, so a single retry in one of them is reported.
    if (const CampaignProfile* p = table.find(kPerfect))
        for (std::size_t i = 0; i < p->levels.size(); ++i)
            if (const CampaignCell& c = p->levels[i]; c.reached && c.maxTries > 1) {
                std::snprintf(buf, sizeof buf, ": the perfect player's campaign took up to %d tries (band: 1)", c.maxTries);
                out.push_back(level(i) + buf);
            }
    if (const CampaignProfile* p = table.find(kCareful))
        for (std::size_t i = 0; i < p->levels.size(); ++i)
            if (const CampaignCell& c = p->levels[i]; c.reached && c.maxTries > kCarefulMaxTries) {
                std::snprintf(buf, sizeof buf, ": the careful player's campaign took up to %d tries (band: %d)",
                              c.maxTries, kCarefulMaxTries);
                out.push_back(level(i) + buf);
            }
    if (const CampaignProfile* p = table.find(kMiddling)) {
        const double m = p->meanMinutes();
        if (m < kMiddlingMinutesMin || m > kMiddlingMinutesMax) {
            std::snprintf(buf, sizeof buf, "the middling player's campaign takes %.0f minutes (band: %.0f-%.0f)", m,
                          kMiddlingMinutesMin, kMiddlingMinutesMax);
            out.emplace_back(buf);
        }
        int walls = 0;
        for (std::size_t i = 0; i < p->levels.size(); ++i) {
            const CampaignCell& c = p->levels[i];
            // An unreached level says nothing about walls. A rate of exactly 0.5 counts as one.
            if (!c.reached || c.winRate() > kWallWinRate) continue;
            // Integer division puts the middle level of an odd list in the second half: of 15
            // levels, indices 0 to 6 are the first. A wall there is reported at once, later ones
            // are only counted.
            if (static_cast<int>(i) < n / 2) {
                std::snprintf(buf, sizeof buf, ": a wall in the first half: the middling player wins %.0f %% of tries",
                              100 * c.winRate());
                out.push_back(level(i) + buf);
            } else {
                ++walls;
            }
        }
        // The count means something only for campaigns set to run to the end of the list; a
        // shorter one would leave out levels where walls are expected.
        if (p->lastLevel == n && (walls < kWallsMin || walls > kWallsMax)) {
            std::snprintf(buf, sizeof buf, "the middling player meets %d walls in the second half (band: %d-%d)", walls,
                          kWallsMin, kWallsMax);
            out.emplace_back(buf);
        }
    }
    for (const CampaignProfile& p : table.profiles()) {
        if (p.finished < p.campaigns) {
            std::snprintf(buf, sizeof buf, "the %s player finishes %d of %d campaigns (band: all)", name(p.profile).c_str(),
                          p.finished, p.campaigns);
            std::string line = buf;
            for (const int s : p.stuck) line += ", stuck at level " + std::to_string(s);
            out.push_back(line);
        }
        // Rounded up to a whole level: with 12 levels 0.8 gives 9.6, so level 10 passes and level
        // 9 is reported. A fullFirst of 0 is not judged.
        const int earliest = static_cast<int>(std::ceil(kFullNotBefore * p.lastLevel));
        if (p.fullFirst > 0 && p.fullFirst < earliest) {
            std::snprintf(buf, sizeof buf, "the %s player owns every upgrade step at level %d (band: not before %d)",
                          name(p.profile).c_str(), p.fullFirst, earliest);
            out.emplace_back(buf);
        }
    }
    if (const CampaignProfile* p = table.find(kNewcomer); p && !p->levels.empty() && p->levels[0].reached) {
        // Uses the first try alone, so wins after a retry don't lift the rate.
        const double rate = p->levels[0].firstTryRate();
        if (rate < kNewcomerFirstLevel) {
            std::snprintf(buf, sizeof buf, "level 1: the newcomer wins %.0f %% at the first try (band: at least %.0f %%)",
                          100 * rate, 100 * kNewcomerFirstLevel);
            out.emplace_back(buf);
        }
    }
    return out;
}

}  // namespace levelsim
