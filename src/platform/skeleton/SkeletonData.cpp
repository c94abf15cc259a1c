// Name lookups of the skeleton data (linear: a character has a few dozen of each).
#include "SkeletonData.h"

namespace engine::skeleton {

namespace {
template <typename T>
const T* FindByName(const std::vector<T>& v, std::string_view n) {
    // The first match wins. The pointer refers to an element inside the vector, so it stays valid
    // only until that vector is changed or reallocated; copy what you need before adding elements.
    for (const auto& x : v)
        if (x.name == n) return &x;
    return nullptr;
}
}  // namespace

const BoneData* SkeletonData::FindBone(std::string_view n) const { return FindByName(bones, n); }
const SlotData* SkeletonData::FindSlot(std::string_view n) const { return FindByName(slots, n); }
const Skin* SkeletonData::FindSkin(std::string_view n) const { return FindByName(skins, n); }
const Animation* SkeletonData::FindAnimation(std::string_view n) const { return FindByName(animations, n); }
const EventData* SkeletonData::FindEvent(std::string_view n) const { return FindByName(events, n); }

const Attachment* SkeletonData::FindAttachmentInAnySkin(int slot, std::string_view n) const {
    // Skins are tried in stored order and the first hit is returned. A slot number outside a
    // skin's list gives null from Find, so the search moves on.
    for (const auto& s : skins)
        if (const Attachment* a = s.Find(slot, n)) return a;
    return nullptr;
}

}  // namespace engine::skeleton
