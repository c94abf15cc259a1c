// Seeded white noise: a small xorshift generator so the same seed gives the
// same samples on every machine (std distributions are not portable).
#pragma once

#include <cstdint>

namespace synth {

class Noise {
public:
    explicit Noise(std::uint64_t seed = 1);

    // Uniform in [-1, 1).
    float Next();
    // Uniform in [0, 1).
    double Unit();
    // Mixes two numbers into a well-spread seed (for per-note seeds).
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t state_ = 1;
};

}  // namespace synth
