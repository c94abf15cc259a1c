// The daily challenge's date, seed and stored attempt.
#include "game/arena/DailyChallenge.h"

#include <cstdio>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"

namespace game {

std::string DailyChallenge::BestReplayFile(const std::string& dataDir) { return dataDir + "/" + kReplayFile; }

bool DailyChallenge::BestReplayKept(engine::Files& files, const std::string& dataDir) {
    // An empty `dataDir` is ruled out first, as the path built from it would start at the file
    // system's root.
    return !dataDir.empty() && files.Exists(BestReplayFile(dataDir));
}

bool DailyChallenge::ValidDate(std::string_view t) {
    // The length is checked first, so the fixed positions read below are all inside the text.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    auto digits = [&](std::size_t from, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return false;
    if (y < 1970 || m < 1 || m > 12) return false;
    // The month is known to be 1 to 12 before DaysInMonth is asked.
    return d >= 1 && d <= engine::DateTime::DaysInMonth(y, m);
}

std::string DailyChallenge::DateOf(const engine::DateTime& now) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", now.year, now.month, now.day);
    return buf;
}

std::uint64_t DailyChallenge::SeedFor(std::string_view date) {
    // FNV-1a over a prefix and the date: stable across builds and machines,
    // and far from the small seeds other runs take.
    std::uint64_t h = 14695981039346656037ull;
    for (std::string_view part : {std::string_view("daily "), date})
        for (char c : part) {
            // The cast keeps the hash the same whether char is signed or not: a negative char
            // would be sign-extended and flip the high bits too.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    return h;
}

bool DailyChallenge::CanScore(const engine::SettingsStore& store, std::string_view date) {
    // One date is stored, the last one settled, and it is compared for equality, not order.
    return store.GetString(kPlayedKey) != date;
}

// Marks the date as played, so a caller that wants to know whether the attempt counted must ask
// CanScore first, as ArenaRun::Settle does.
bool DailyChallenge::Settle(engine::SettingsStore& store, std::string_view date, int score) {
    if (!CanScore(store, date)) return false;
    store.SetString(kPlayedKey, date);
    // A first score counts as best even at 0, while a tie does not: against a stored 40, 40 gives
    // false and 41 true.
    const bool best = !store.HasKey(kBestScoreKey) || score > store.GetInt(kBestScoreKey);
    if (best) {
        store.SetInt(kBestScoreKey, score);
        store.SetString(kBestDateKey, date);
    }
    store.Save();
    return best;
}

}  // namespace game
