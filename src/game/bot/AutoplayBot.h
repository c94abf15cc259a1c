// A bot that plays a level as a person would: it watches the two
// attack-range zones, and once an enemy has stood in one for its reaction
// time it taps that side; at lower skill it reacts later and sometimes taps
// the wrong side. It reads the tutorial overlays and presses their buttons
// after a moment, and follows the first tutorial's "tap left" hint. Its taps
// are handed to the host, which feeds them to the input like a finger.
#pragma once

#include <functional>
#include <optional>

#include "platform/Math.h"

namespace engine {
class Engine;
}

namespace game {

class AutoplayBot {
public:
    static constexpr float kReadTime = 0.6f;  ///< s an overlay is read before its button is pressed

    // Where a tap goes: screen pixels, y up.
    using TapSink = std::function<void(engine::Vec2)>;
    // True while only left taps count (the first tutorial's): asked before each tap.
    using LeftOnly = std::function<bool()>;

    // How a player reacts: seconds from an enemy's arrival in reach to the
    // tap, and the chance a tap goes to the wrong side.
    struct Profile {
        float reactionTime = 0.12f;
        float mistakeChance = 0;
        // The --autoplay=SKILL scale: 1 reacts in 0.12 s and never misses, 0 in 0.57 s and misses 40 %.
        static Profile FromSkill(float skill);
    };

    AutoplayBot(float skill, TapSink tap, LeftOnly leftOnly);
    AutoplayBot(Profile profile, TapSink tap, LeftOnly leftOnly);

    // Called once per frame before the step: may tap.
    void Think(engine::Engine& e);

    float reactionTime() const { return reaction_; }  ///< s from an enemy's arrival in reach to the tap
    float mistakeChance() const { return mistake_; }  ///< chance a tap goes to the wrong side
    // Draws the bot has taken from the game's shared random source so far.
    int draws() const { return draws_; }
    // The bot's one kind of draw. A replay, which has no bot, takes the same
    // draws at the same moments so the game's own draws stay in step.
    static float Draw(engine::Engine& e);

private:
    void TapSide(engine::Engine& e, int side);

    float reaction_;
    float mistake_;
    TapSink tap_;
    LeftOnly leftOnly_;
    double seenSince_[2] = {-1, -1};  // game time the side's first enemy was first seen ready
    double overlaySince_ = -1;        // game time the showing overlay was first seen
    double lastTap_ = -1;
    int draws_ = 0;
};

}  // namespace game
