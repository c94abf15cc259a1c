// The arena's best-ten table in the stored settings.
#include "game/arena/ArenaScores.h"

#include <algorithm>
#include <charconv>

#include "game/arena/DailyChallenge.h"
#include "platform/SettingsStore.h"

namespace game {

// The separator goes in front of each entry but the first, so the text has no trailing ';' and an
// empty table gives an empty string.
std::string ArenaScores::Text(const std::vector<ArenaScore>& table) {
    std::string out;
    for (const ArenaScore& s : table) {
        if (!out.empty()) out += ';';
        out += std::to_string(s.score) + "@" + s.date;
    }
    return out;
}

std::vector<ArenaScore> ArenaScores::Parse(const std::string& text, std::string* problem) {
    std::vector<ArenaScore> table;
    std::size_t at = 0;
    while (at < text.size() && table.size() < kKept) {
        // With no ';' left, find gives npos, the largest size_t, so min picks the text's end; `at`
        // then lands one past it and the loop stops.
        const std::size_t end = std::min(text.find(';', at), text.size());
        const std::string entry = text.substr(at, end - at);
        at = end + 1;
        const std::size_t sign = entry.find('@');
        ArenaScore s;
        const char* first = entry.data();
        const char* last = entry.data() + (sign == std::string::npos ? entry.size() : sign);
        const auto [ptr, ec] = std::from_chars(first, last, s.score);
        if (sign != std::string::npos) s.date = entry.substr(sign + 1);
        // The number must fill the whole part before '@': in "12x@" the parse stops at 'x', short
        // of `last`, and the entry is dropped. An empty or overflowing number sets `ec`.
        if (sign == std::string::npos || ec != std::errc() || ptr != last || s.score < 0 ||
            !DailyChallenge::ValidDate(s.date)) {
            // Only the first bad entry is named; later ones are skipped without a word.
            if (problem && problem->empty()) *problem = std::string(kKey) + ": entry \"" + entry + "\" is not score@YYYY-MM-DD";
            continue;
        }
        table.push_back(s);
    }
    // Kept in order whatever the text held.
    std::stable_sort(table.begin(), table.end(), [](const ArenaScore& a, const ArenaScore& b) { return a.score > b.score; });
    return table;
}

// Needs `table` sorted best first, as Parse leaves it. With scores 9, 7, 7, 3 a run of 7 goes in
// at index 3 and gets place 4.
int ArenaScores::Insert(std::vector<ArenaScore>& table, const ArenaScore& run) {
    // After every equal score: the older run keeps its place.
    const auto pos = std::upper_bound(table.begin(), table.end(), run,
                                      [](const ArenaScore& a, const ArenaScore& b) { return a.score > b.score; });
    const std::size_t place = static_cast<std::size_t>(pos - table.begin());
    // A full table whose ten scores all equal or beat the run gives index 10: it stays untouched.
    if (place >= kKept) return 0;
    table.insert(pos, run);
    if (table.size() > kKept) table.resize(kKept);
    return static_cast<int>(place) + 1;
}

std::vector<ArenaScore> ArenaScores::Read(const engine::SettingsStore& store, std::string* problem) {
    return Parse(store.GetString(kKey), problem);
}

int ArenaScores::Add(engine::SettingsStore& store, const ArenaScore& run) {
    std::vector<ArenaScore> table = Read(store);
    const int place = Insert(table, run);
    // A run outside the ten writes nothing; otherwise the whole text is rewritten, without the
    // entries Read left out.
    if (place > 0) {
        store.SetString(kKey, Text(table));
        store.Save();
    }
    return place;
}

}  // namespace game
