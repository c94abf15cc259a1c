// The daily challenge: one arena run a day, seeded from the date alone, so
// every player gets the same enemies on the same date; the first attempt of
// a date is the scored one. What was played and the best scored run are kept
// in the stored settings under keys of their own; the best run's replay is a
// file in the data folder (kReplayFile).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Files;
class SettingsStore;
struct DateTime;
}  // namespace engine

namespace game {

class DailyChallenge {
public:
    static constexpr const char* kPlayedKey = "daily_played";        ///< date of the last scored attempt
    static constexpr const char* kBestScoreKey = "daily_best_score";  ///< score of the best scored attempt
    static constexpr const char* kBestDateKey = "daily_best_date";    ///< its date
    static constexpr const char* kReplayFile = "daily/best.json";     ///< under the data folder

    // The kept best run of the data folder `dataDir`.
    static std::string BestReplayFile(const std::string& dataDir);
    // Whether there is one to offer (a file by that name; it is read when asked for).
    static bool BestReplayKept(engine::Files& files, const std::string& dataDir);

    // A calendar date written YYYY-MM-DD (years 1970-9999; month and day real).
    static bool ValidDate(std::string_view text);
    // The local date of `now`, YYYY-MM-DD.
    static std::string DateOf(const engine::DateTime& now);
    // The run's seed: a function of the date's text alone.
    static std::uint64_t SeedFor(std::string_view date);

    // Whether `date` still has its scored attempt.
    static bool CanScore(const engine::SettingsStore& store, std::string_view date);
    // Settles the scored attempt of `date`: marks the date played and keeps
    // the score when it beats the best. True when it is the new best (its
    // replay is then the one to keep). An attempt after the first of its
    // date changes nothing and returns false.
    static bool Settle(engine::SettingsStore& store, std::string_view date, int score);
};

}  // namespace game
