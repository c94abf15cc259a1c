// xoshiro256** (Blackman and Vigna), Lemire's bounded integers with rejection.
#include "XoshiroRandom.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63; at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr std::uint32_t kGrid = 1u << 24;  // float steps between the ends; exact in a float

}  // namespace

// SplitMix64 advances seed on each call, and different counters give different words, so the state
// cannot be all zero, where the generator would be stuck.
void XoshiroRandom::Seed(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t XoshiroRandom::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes; the updates below also depend on their order.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// The high half of a 32-bit draw times span is the result. Draws whose low half is under 2^32 mod
// span are redrawn to remove the bias: for span 6 the threshold is 4, so a draw of 0 is rejected.
std::uint32_t XoshiroRandom::Below(std::uint32_t span) {
    std::uint64_t m = (NextU64() >> 32) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = (NextU64() >> 32) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int XoshiroRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the difference can exceed an int; even the full int range fits 32 unsigned
    // bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float XoshiroRandom::value() { return static_cast<float>(Below(kGrid + 1)) / static_cast<float>(kGrid); }

float XoshiroRandom::Range(float min, float maxInclusive) {
    if (min == maxInclusive || std::isnan(min) || std::isnan(maxInclusive)) return min;
    const std::uint32_t k = Below(kGrid + 1);
    if (k == kGrid) return maxInclusive;
    // In double, so wide ranges do not overflow and rounding is the same everywhere.
    const double u = static_cast<double>(k) / kGrid;
    const auto r = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
    // Rounding to float must not step past an end, and min may be the larger one, hence the
    // ordered bounds.
    return std::clamp(r, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

}  // namespace engine
