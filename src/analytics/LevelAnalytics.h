// The second analytics service's level events: "level_start" and
// "level_finish" with their JSON texts, each report followed at once by a
// send of the events buffer. The service is engine.services().secondAnalytics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace QV::Analytics {

// How a level ended, as the second service names it ("lose", where the first
// service's event says "lost").
enum class LevelResult : std::int32_t { win = 0, lose = 1, restart = 2, leave = 3, game_closed = 4 };

class LevelAnalytics {
public:
    // "win", "lose", "restart", "leave", "game_closed".
    static std::string_view ResultName(LevelResult result);
    // {"level_number":"N"}
    static std::string LevelStartJson(int levelNumber);
    // {"level_number":"N", "result":"<result>"} (the one blank is after the comma)
    static std::string LevelFinishJson(int levelNumber, LevelResult result);

    // {"mode":"<mode>", "score":"N", "wave":"W"}: an arena run's end ("arena" or "daily").
    static std::string ArenaFinishJson(std::string_view mode, int score, int wave);

    // Reports "level_start" and sends the buffer.
    static void ReportLevelStart(engine::Engine& engine, int levelNumber);
    // Reports "level_finish" and sends the buffer.
    static void ReportLevelFinish(engine::Engine& engine, int levelNumber, LevelResult result);
    // Reports "arena_finish" and sends the buffer.
    static void ReportArenaFinish(engine::Engine& engine, std::string_view mode, int score, int wave);
};

}  // namespace QV::Analytics
