// The shared, immutable description of one character: bones (parents before
// children), slots in draw order (back to front), skins, declared events and
// animations. Loaded once (SkeletonJson, SkeletonCache) and shared by every
// Skeleton built from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Animation.h"
#include "Skin.h"
#include "platform/Math.h"

namespace engine::skeleton {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;     ///< index of an earlier bone; -1 for the root (bone 0 only)
    float x = 0, y = 0;  ///< setup position in the parent's space
    float rotation = 0;  ///< setup rotation, degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
    float length = 0;  ///< for tools and debug drawing only
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;                ///< index into bones
    std::string attachmentName;  ///< shown in the setup pose; empty: none
    Color color;                 ///< tint multiplied into the attachment's colour
};

// An event the animations may key, with its default payload.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonData {
    std::string name;    ///< the file's "name", else its file stem
    std::string source;  ///< where it was read from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  ///< the one named "default" (if any) backs every other skin
    std::vector<EventData> events;
    std::vector<Animation> animations;  ///< in authored order

    const BoneData* FindBone(std::string_view n) const;
    const SlotData* FindSlot(std::string_view n) const;
    const Skin* FindSkin(std::string_view n) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view n) const;
    const EventData* FindEvent(std::string_view n) const;
    // The attachment of that name for that slot in any skin, or null.
    const Attachment* FindAttachmentInAnySkin(int slot, std::string_view n) const;
};

}  // namespace engine::skeleton
