// One authored animation: a duration, bone timelines (rotate, translate and
// scale keys, interpolated linearly), slot attachment timelines and named
// events at times. Animations are immutable once loaded; the AnimationState
// decides which one plays and at what time.
#pragma once

#include <string>
#include <vector>

namespace engine::skeleton {

class Skeleton;

struct RotateKey {
    float time = 0;   ///< seconds from the animation's start
    float angle = 0;  ///< degrees added to the bone's setup rotation (no wrap: 350 -> 10 turns back)
};
struct TranslateKey {
    float time = 0;
    float x = 0, y = 0;  ///< added to the bone's setup position, in the parent's space
};
struct ScaleKey {
    float time = 0;
    float x = 1, y = 1;  ///< multiplies the bone's setup scale
};

struct BoneTimeline {
    int bone = -1;                        ///< index into SkeletonData::bones
    std::vector<RotateKey> rotate;        ///< sorted by time; empty: rotation stays at setup
    std::vector<TranslateKey> translate;  ///< sorted by time
    std::vector<ScaleKey> scale;          ///< sorted by time
};

struct AttachmentKey {
    float time = 0;
    std::string name;  ///< attachment shown from this time on; empty: none
};
struct AttachmentTimeline {
    int slot = -1;                    ///< index into SkeletonData::slots
    std::vector<AttachmentKey> keys;  ///< sorted by time
};

// A named event keyed at a time, with its payload (the declaration's defaults
// unless the key overrides them). Listeners receive a reference to this record.
struct AnimationEvent {
    std::string name;
    float time = 0;  ///< seconds from the animation's start
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Animation {
    std::string name;
    float duration = 0;  ///< seconds; at least the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> slots;
    std::vector<AnimationEvent> events;  ///< sorted by time (authored order among equal times)

    // Writes the keyed channels of the keyed bones and slots for animation time
    // `time` (clamped to 0..duration). Bones start from whatever pose they hold:
    // AnimationState::Apply resets them to setup first.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine::skeleton
