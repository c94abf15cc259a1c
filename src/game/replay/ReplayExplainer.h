// Why a replayed run lost what it lost: for each miss and each life lost,
// the frame, the enemy, where it stood and what the two attack-range zones
// held in the frame the player acted on, so a designer can tell a slow
// player from a level nobody could play better; and each application
// event the host raised (focus lost or back, a close), which may pause a fight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Ref.h"

class Enemy;
class GameController;

namespace engine {
class Engine;
}

namespace game {

class ReplayExplainer {
public:
    // What cost the lives of the level in play (or the last one), for the
    // player: each lost life counted once, by its likeliest cause.
    struct Tally {
        int noTap = 0;      ///< the striker stood in reach and no tap came
        int afterMiss = 0;  ///< a miss came within kMissCost s before the hit
        int busy = 0;       ///< the striker was never strikable (the hero was busy, or it came too fast)
        int misses = 0;     ///< taps that struck nothing
    };
    static constexpr double kMissCost = 1.0;  ///< s a miss's lunge and the taps after it take

    // Without `keepText` only the tally is kept (the game's own defeat panel).
    explicit ReplayExplainer(bool keepText = true) : keepText_(keepText) {}

    // Before the engine steps a frame: what the screen showed when the
    // frame's taps were made.
    void BeforeStep(engine::Engine& e);
    // After it: a line for each miss and each life the frame cost, by the
    // level and the misses that `gc` holds (none: no level is live).
    void AfterStep(std::uint64_t frame, engine::Engine& e, const GameController* gc);
    // An application event replayed before `frame` is fed: a line for it.
    void HostEvent(std::uint64_t frame, engine::Engine& e, engine::AppEvent event);

    // Every line so far, each ending in '\n'.
    const std::string& text() const { return text_; }

    const Tally& tally() const { return tally_; }
    // The defeat panel's text: what cost the lives (a line per cause), and what would help.
    static std::string DefeatReason(const Tally& t);
    static std::string DefeatAdvice(const Tally& t);

private:
    struct Seen {
        engine::Ref<Enemy> enemy;
        int id = 0;
        std::string kind;             // "ordinary", "double-hit", "boss"
        std::uint64_t strikableSince = 0;  // frame it became first and unstruck in its zone; 0: not now
        std::uint64_t lastStrikable = 0;   // last frame it was
        double strikableSeconds = 0;       // game time it has stood strikable, in all
    };
    // One side at the start of a frame: its zone's list and extent, and the
    // nearest enemy of that side outside the zone.
    struct Side {
        struct Entry {
            int id = 0;
            float x = 0;
            bool struck = false;  // a strike is on it already (or it is going down)
        };
        std::vector<Entry> listed;
        float zoneMin = 0, zoneMax = 0;
        bool hasZone = false;
        int nearestId = 0;  // 0: no enemy of this side outside the zone
        float nearestX = 0;
    };
    Seen& Know(Enemy& enemy);
    void Track(std::uint64_t frame, engine::Engine& e);
    Side Snapshot(int side, float heroX);
    std::string ZonesText() const;
    std::string MissText(int side) const;
    std::string LifeText(const Enemy* striker, float heroX);

    std::vector<Seen> seen_;
    int nextId_ = 1;
    int lives_ = -1, misses_ = 0;
    bool levelLive_ = false;
    Side before_[2];  // the sides at the start of the frame
    std::string text_;
    bool keepText_ = true;
    Tally tally_;
    double lastMissAt_ = -1e9;
};

}  // namespace game
