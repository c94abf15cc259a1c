// A curve of values over time from keys with in and out tangents, evaluated
// as cubic Hermite segments; outside its keys it clamps or loops.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace Qorvell::Utils {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   ///< slope arriving at the key
    float outTangent = 0;  ///< slope leaving the key
};

enum class WrapMode : std::int32_t { Clamp = 0, Loop = 1 };

struct AnimationCurve {
    std::vector<CurveKey> keys;  ///< ascending time
    WrapMode preWrapMode = WrapMode::Clamp;   ///< before the first key
    WrapMode postWrapMode = WrapMode::Clamp;  ///< after the last key

    float Evaluate(float t) const {
        if (keys.empty()) return 0;
        const CurveKey& first = keys.front();
        const CurveKey& last = keys.back();
        const float span = last.time - first.time;
        if (t < first.time) {
            if (preWrapMode == WrapMode::Clamp || span <= 0) return first.value;
            t = last.time - std::fmod(first.time - t, span);
        } else if (t > last.time) {
            if (postWrapMode == WrapMode::Clamp || span <= 0) return last.value;
            t = first.time + std::fmod(t - first.time, span);
        }
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const CurveKey& a = keys[i];
            const CurveKey& b = keys[i + 1];
            if (t > b.time) continue;
            const float dt = b.time - a.time;
            if (dt <= 0) return b.value;
            const float s = (t - a.time) / dt;
            const float s2 = s * s, s3 = s2 * s;
            return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
                   (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
        }
        return last.value;
    }
};

}  // namespace Qorvell::Utils
