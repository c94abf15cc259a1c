// The random source behind every draw of the game. One seeded generator
// (XoshiroRandom) gives the same sequence on every machine; tests script
// exact answers with ScriptedRandom.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    // Restarts the sequence: the same seed gives the same draws.
    virtual void Seed(std::uint64_t seed) = 0;
    // Uniform integer with min <= n < maxExclusive; min when maxExclusive <= min.
    virtual int Range(int min, int maxExclusive) = 0;
    // Uniform float between min and maxInclusive, both ends included (the ends
    // may come in either order).
    virtual float Range(float min, float maxInclusive) = 0;
    // Uniform float in [0, 1], both ends included.
    virtual float value() = 0;
};

}  // namespace engine
