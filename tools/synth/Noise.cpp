// Seeded white noise (xorshift64*, seeded through splitmix64).
#include "Noise.h"

namespace synth {

namespace {
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

Noise::Noise(std::uint64_t seed) : state_(SplitMix(seed)) {
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;  // xorshift never leaves 0
}

double Noise::Unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits, as many as a double holds exactly, are scaled by 2^-53, so the result stays
    // below 1.
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::Next() { return static_cast<float>(Unit() * 2.0 - 1.0); }

// Hashing b first keeps neighbouring note numbers from giving related seeds, and makes the order
// of the arguments matter.
std::uint64_t Noise::Mix(std::uint64_t a, std::uint64_t b) { return SplitMix(a ^ SplitMix(b)); }

}  // namespace synth
