// Queued answers with clamping, and the record of draws.
#include "ScriptedRandom.h"

#include <algorithm>

namespace engine {

void ScriptedRandom::Seed(std::uint64_t seed) {
    lastSeed = seed;
    fallback.Seed(seed);
}

// The draw is recorded even when the range is empty; its result is then min and scripted stays
// false.
int ScriptedRandom::Range(int min, int maxExclusive) {
    Draw d{Draw::Kind::Int, double(min), double(maxExclusive), 0, false};
    int r = min;
    if (maxExclusive > min) {
        if (!ints.empty()) {
            // The largest answer is one below the excluded end: a queued 9 for Range(0, 5) comes
            // back as 4.
            r = std::clamp(ints.front(), min, maxExclusive - 1);
            ints.pop_front();
            d.scripted = true;
        } else {
            // Scripted draws do not advance the fallback, so its sequence depends only on the
            // draws that reach it.
            r = fallback.Range(min, maxExclusive);
        }
    }
    d.result = r;
    draws.push_back(d);
    return r;
}

float ScriptedRandom::Range(float min, float maxInclusive) {
    Draw d{Draw::Kind::Float, min, maxInclusive, 0, false};
    float r = min;
    if (min != maxInclusive) {
        if (!floats.empty()) {
            // std::clamp needs its low bound first, and the ends may come reversed: Range(5, 2)
            // with 7 queued answers 5.
            r = std::clamp(floats.front(), std::min(min, maxInclusive), std::max(min, maxInclusive));
            floats.pop_front();
            d.scripted = true;
        } else {
            r = fallback.Range(min, maxInclusive);
        }
    }
    d.result = r;
    draws.push_back(d);
    return r;
}

float ScriptedRandom::value() {
    Draw d{Draw::Kind::Value, 0, 1, 0, false};
    float r;
    // Shares its queue with the float Range, so the order of calls decides which of them gets
    // which answer.
    if (!floats.empty()) {
        r = std::clamp(floats.front(), 0.0f, 1.0f);
        floats.pop_front();
        d.scripted = true;
    } else {
        r = fallback.value();
    }
    d.result = r;
    draws.push_back(d);
    return r;
}

}  // namespace engine
