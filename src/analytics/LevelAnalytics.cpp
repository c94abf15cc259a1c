// The second service's level texts, put together from fixed pieces.
#include "LevelAnalytics.h"

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/SecondAnalyticsService.h"

namespace QV::Analytics {
namespace {
// Does nothing when no second service is installed. The report comes before the send, so the
// buffer being sent can include it.
void ReportAndSend(engine::Engine& engine, std::string_view name, const std::string& json) {
    auto& service = engine.services().secondAnalytics;
    if (!service) return;
    service->ReportEvent(name, json);
    service->SendEventsBuffer();
}
}  // namespace

std::string_view LevelAnalytics::ResultName(LevelResult result) {
    switch (result) {
        case LevelResult::win: return "win";
        case LevelResult::lose: return "lose";
        case LevelResult::restart: return "restart";
        case LevelResult::leave: return "leave";
        case LevelResult::game_closed: return "game_closed";
    }
    // Reached only by a value outside the enum, which then gives an empty result text.
    return "";
}

std::string LevelAnalytics::LevelStartJson(int levelNumber) {
    return "{\"level_number\":\"" + std::to_string(levelNumber) + "\"}";
}

// The number is written as a quoted string: level 3 with lose gives {"level_number":"3",
// "result":"lose"}.
std::string LevelAnalytics::LevelFinishJson(int levelNumber, LevelResult result) {
    return "{\"level_number\":\"" + std::to_string(levelNumber) + "\", \"result\":\"" +
           std::string(ResultName(result)) + "\"}";
}

// Score and wave are quoted as well: "daily", 1200 and 7 give {"mode":"daily", "score":"1200",
// "wave":"7"}. The mode is copied in as it stands, so callers must pass text that needs no JSON
// escaping.
std::string LevelAnalytics::ArenaFinishJson(std::string_view mode, int score, int wave) {
    return "{\"mode\":\"" + std::string(mode) + "\", \"score\":\"" + std::to_string(score) + "\", \"wave\":\"" +
           std::to_string(wave) + "\"}";
}

void LevelAnalytics::ReportArenaFinish(engine::Engine& engine, std::string_view mode, int score, int wave) {
    ReportAndSend(engine, "arena_finish", ArenaFinishJson(mode, score, wave));
}

// The level number goes out as given; no range is checked here.
void LevelAnalytics::ReportLevelStart(engine::Engine& engine, int levelNumber) {
    ReportAndSend(engine, "level_start", LevelStartJson(levelNumber));
}

void LevelAnalytics::ReportLevelFinish(engine::Engine& engine, int levelNumber, LevelResult result) {
    ReportAndSend(engine, "level_finish", LevelFinishJson(levelNumber, result));
}

}  // namespace QV::Analytics
