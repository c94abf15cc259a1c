// A random source for tests that answers with queued values, in order, and
// records every draw. When a queue runs dry it falls back to a seeded
// XoshiroRandom, so long scenarios still run deterministically.
#pragma once

#include <deque>
#include <vector>

#include "XoshiroRandom.h"

namespace engine {

class ScriptedRandom : public Random {
public:
    // One draw as the game asked it.
    struct Draw {
        enum class Kind { Int, Float, Value } kind = Kind::Int;
        double min = 0;          ///< lower end asked for
        double max = 0;          ///< upper end asked for (exclusive for Int)
        double result = 0;       ///< what was answered
        bool scripted = false;   ///< taken from a queue (else from the fallback)
    };

    std::deque<int> ints;      ///< answers to Range(int, int), front first
    std::deque<float> floats;  ///< answers to Range(float, float) and value(), front first
    std::vector<Draw> draws;   ///< every draw, in order
    XoshiroRandom fallback;    ///< answers when the queue is empty
    std::uint64_t lastSeed = 0;  ///< the argument of the last Seed call

    // Seeds the fallback; the queues are kept.
    void Seed(std::uint64_t seed) override;
    // A queued answer outside [min, maxExclusive) is clamped into it. When
    // maxExclusive <= min the answer is min and the queue is left alone, as
    // the real source draws nothing then.
    int Range(int min, int maxExclusive) override;
    // A queued answer outside the range is clamped into it; equal ends answer
    // min and leave the queue alone.
    float Range(float min, float maxInclusive) override;
    float value() override;
};

}  // namespace engine
