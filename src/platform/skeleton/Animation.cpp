// Sampling of an animation's timelines at one time: linear between keys,
// held before the first key and after the last.
#include "Animation.h"

#include <algorithm>

#include "Skeleton.h"

namespace engine::skeleton {

namespace {
// Index of the last key at or before t (0 when t is before every key).
template <typename Key>
std::size_t KeyAt(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}
// Fraction of the way from key i to key i + 1 at time t.
template <typename Key>
float Alpha(const std::vector<Key>& keys, std::size_t i, float t) {
    if (i + 1 >= keys.size()) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? std::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
}
float Mix(float a, float b, float f) { return a + (b - a) * f; }
}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    const float t = std::clamp(time, 0.0f, duration);
    for (const auto& tl : bones) {
        Bone& b = skeleton.bones[static_cast<std::size_t>(tl.bone)];
        if (!tl.rotate.empty()) {
            const std::size_t i = KeyAt(tl.rotate, t);
            const float f = Alpha(tl.rotate, i, t);
            const float a = f > 0 ? Mix(tl.rotate[i].angle, tl.rotate[i + 1].angle, f) : tl.rotate[i].angle;
            b.rotation = b.data->rotation + a;
        }
        if (!tl.translate.empty()) {
            const std::size_t i = KeyAt(tl.translate, t);
            const float f = Alpha(tl.translate, i, t);
            const auto& k = tl.translate[i];
            const auto& n = f > 0 ? tl.translate[i + 1] : k;
            b.x = b.data->x + Mix(k.x, n.x, f);
            b.y = b.data->y + Mix(k.y, n.y, f);
        }
        if (!tl.scale.empty()) {
            const std::size_t i = KeyAt(tl.scale, t);
            const float f = Alpha(tl.scale, i, t);
            const auto& k = tl.scale[i];
            const auto& n = f > 0 ? tl.scale[i + 1] : k;
            b.scaleX = b.data->scaleX * Mix(k.x, n.x, f);
            b.scaleY = b.data->scaleY * Mix(k.y, n.y, f);
        }
    }
    for (const auto& tl : slots) {
        if (tl.keys.empty() || t < tl.keys.front().time) continue;
        skeleton.ShowAttachment(tl.slot, tl.keys[KeyAt(tl.keys, t)].name);
    }
}

}  // namespace engine::skeleton
