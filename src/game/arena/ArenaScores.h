// The ten best arena scores with the dates they were made, kept in the
// stored-settings store under a key of their own ("arena_best"), best
// first; an equal score keeps the older entry above the newer one. A
// stored text that does not read back is reported and replaced by the
// entries that did, so one bad entry costs no others.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game {

struct ArenaScore {
    int score = 0;
    std::string date;  ///< YYYY-MM-DD, the local date of the run
    bool operator==(const ArenaScore&) const = default;
};

class ArenaScores {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kKey = "arena_best";

    // Reads the table from `store`; an entry that does not read back is
    // left out and named in `problem` (empty when all read).
    static std::vector<ArenaScore> Read(const engine::SettingsStore& store, std::string* problem = nullptr);
    // Adds a run to the table kept in `store` and saves it; returns its
    // place from 1, or 0 when it did not make the ten.
    static int Add(engine::SettingsStore& store, const ArenaScore& run);

    // The table as stored: "score@date" entries joined by ';'.
    static std::string Text(const std::vector<ArenaScore>& table);
    static std::vector<ArenaScore> Parse(const std::string& text, std::string* problem);
    // `run` placed in `table` (kept at most kKept long); its place from 1, or 0.
    static int Insert(std::vector<ArenaScore>& table, const ArenaScore& run);
};

}  // namespace game
