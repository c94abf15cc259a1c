// Builds a Replay while a session runs: the data folder's start files when it
// is made, then each frame's touch list, step and screen size as the engine
// reads them (whichever host fed them), the host's application events,
// and the bot's draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Replay.h"

namespace engine {
class Input;
struct Services;
}  // namespace engine

namespace game {

class ReplayRecorder {
public:
    // Reads the start files from the data folder now: make it before the
    // game reads or writes them. `dataVersion` is asked once, when the first
    // recording is ended (hashing the authored files is not start-up's work).
    ReplayRecorder(engine::Services& services, std::function<std::string()> dataVersion, std::uint64_t seed,
                   int level, double frameTime);

    // The simulated ad network the run uses.
    void SetAds(engine::ads::SimulatedNetwork n) { replay_.ads = n; }
    // An arena run started at once: its mode's name and a daily run's date.
    void SetArena(std::string mode, std::string dailyDate) {
        replay_.arena = std::move(mode);
        replay_.dailyDate = std::move(dailyDate);
    }
    // The clock's instant at the first frame.
    void SetClock(engine::DateTime start) { replay_.clock = start; }
    // Draws the bot took for the coming frame.
    void AddDraws(int n) { pendingDraws_ += n; }
    // An application event the host raised for the coming frame.
    void AddAppEvent(engine::AppEvent e) { pendingApp_.push_back(e); }
    // The frame's input, from Input::onFrame: `frame` is the run's 1-based frame.
    void RecordFrame(std::uint64_t frame, const engine::Input& input, float realDt);
    // The recording so far, ended after `frames` frames with `summary`.
    Replay Ended(std::uint64_t frames, std::string summary, bool quit) const;

private:
    Replay replay_;
    // Asked on the first Ended, then kept in version_.
    mutable std::function<std::string()> dataVersion_;
    mutable std::string version_;
    float lastDt_ = 0;
    int lastWidth_ = -1, lastHeight_ = -1;
    int pendingDraws_ = 0;
    std::vector<engine::AppEvent> pendingApp_;
};

}  // namespace game
