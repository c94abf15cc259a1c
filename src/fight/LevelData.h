// Reads the authored level list (data/levels.json) and checks it: every
// problem names the file, the record and the field, and is thrown as a
// std::runtime_error for the runner to print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fight/Level.h"

class LevelData {
public:
    // Parses `text` (a JSON array of level records); `where` names the source
    // in messages. backgroundsCount bounds each record's `background`.
    static std::vector<Level> Parse(std::string_view text, std::string_view where, int backgroundsCount);
    // Reads and parses the file at `path` from disk.
    static std::vector<Level> LoadFile(const std::string& path, int backgroundsCount);
    // The level list wrapped for GameController::levels (stars 0).
    static std::vector<LevelGroup> Groups(const std::vector<Level>& levels);
};
