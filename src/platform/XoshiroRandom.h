// The game's generator: xoshiro256** seeded through splitmix64, with
// unbiased integer ranges and floats on a grid of 2^24 + 1 points, so results
// depend on nothing but the seed (no library distribution is used).
#pragma once

#include <array>

#include "Random.h"

namespace engine {

class XoshiroRandom : public Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;

    explicit XoshiroRandom(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed) override;
    int Range(int min, int maxExclusive) override;
    float Range(float min, float maxInclusive) override;
    float value() override;

    // The next raw 64 bits of the sequence.
    std::uint64_t NextU64();
    // Uniform in [0, span); span must be at least 1.
    std::uint32_t Below(std::uint32_t span);

private:
    std::array<std::uint64_t, 4> s_{};
};

}  // namespace engine
