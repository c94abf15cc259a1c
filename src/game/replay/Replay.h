// A recorded run: what it started from (data version, build, seed, level,
// the data folder's save and settings), what the engine heard each frame
// (its touch list, the frame time and screen size when they change, the
// host's application events, the bot's draws from the shared random
// source), and how it ended. Written as one JSON document; see "Replays"
// in the README for the format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/DateTime.h"
#include "platform/ads_sdk/SimulatedAds.h"

namespace game {

struct ReplayFrame {
    std::uint64_t frame = 0;                  ///< 1-based frame of the run
    std::optional<float> frameTime;           ///< the real step from this frame on, when it changes here
    std::optional<std::pair<int, int>> screen;  ///< screen pixels from this frame on, when they change here
    // What the host told the application before this frame (focus, a close), in order.
    std::vector<engine::AppEvent> app;
    int draws = 0;                            ///< random draws the bot took just before this frame
    std::vector<engine::Touch> touches;       ///< the frame's touch list, as the game read it

    bool Empty() const { return !frameTime && !screen && app.empty() && draws == 0 && touches.empty(); }
};

// "focus-lost", "focus-gained", "ask-quit": an event's name in the file.
std::string_view AppEventName(engine::AppEvent e);

struct Replay {
    static constexpr int kFormat = 2;        ///< written; 2 added the inputs' "app"
    static constexpr int kOldestFormat = 1;  ///< the oldest still read
    static constexpr std::size_t kMaxBytes = 256u << 20;  ///< a day of window frames fits
    static constexpr std::size_t kMaxErrors = 20;          ///< lines of a refusal; the inputs stop being read there

    int format = kFormat;
    std::string dataVersion;   ///< DataVersion() of the authored files it was played on
    std::string build;         ///< build_paths::BuildId() of the program that recorded it
    std::uint64_t seed = 0;
    int level = 0;             ///< the level asked for (0: from the title)
    std::string arena;         ///< "arena" or "daily" for an arena run started at once (absent: none)
    std::string dailyDate;     ///< a daily run's date, YYYY-MM-DD
    // The simulated ad network it ran with (absent in older files: the default).
    engine::ads::SimulatedNetwork ads = engine::ads::SimulatedNetwork::Fill;
    // The wall clock at the first frame, to the millisecond (absent in older files: the replay's own start).
    std::optional<engine::DateTime> clock;
    double frameTime = 0;      ///< the run's step (its summary counts seconds in it); frames may change it
    int screenWidth = 1920;    ///< screen pixels at the first frame
    int screenHeight = 1080;
    // Files of the data folder at the start (relative path, bytes): the
    // player the run began with.
    std::vector<std::pair<std::string, std::string>> start;
    std::vector<ReplayFrame> inputs;  ///< frames that carry anything, in order
    std::uint64_t frames = 0;         ///< frames stepped
    bool quit = true;                 ///< the summary was taken after the game quit
    std::string summary;              ///< the end summary line (RunSummary::ToJson)

    std::string ToJson() const;
    // Reads a replay document; `where` names it in errors ("run.replay:
    // inputs[3].frame: ..."). Null with `error` set when anything is wrong.
    static std::optional<Replay> Parse(std::string_view text, std::string_view where, std::string& error);
};

// The files of the data folder a replay starts from.
inline constexpr std::string_view kReplayStartFiles[] = {"SaveData/SaveGame.qv", "SaveData/SaveGame.qv.bak",
                                                         "settings.json"};

}  // namespace game
