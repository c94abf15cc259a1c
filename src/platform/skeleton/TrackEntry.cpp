// Pose time of a track entry.
#include "TrackEntry.h"

#include <cmath>

namespace engine::skeleton {

float TrackEntry::AnimationTime() const {
    const float d = animation_->duration;
    const float t = trackTime;
    if (std::isnan(t) || t <= 0) return 0;  // NaN: 0 x an infinite trackEnd
    if (std::isinf(t)) return d;           // 0.99 x an infinite trackEnd: the last frame
    if (loop && d > 0) return std::fmod(t, d);
    return t < d ? t : d;
}

}  // namespace engine::skeleton
