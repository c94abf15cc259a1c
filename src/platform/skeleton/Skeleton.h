// One posable instance of a SkeletonData: bones with a local pose and a world
// transform, slots with their current attachment, the current skin and the
// placement of the whole figure (x, y, scaleX, scaleY; a negative scaleX
// mirrors it). World transforms are in skeleton space: the owning object's
// transform places the skeleton in the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SkeletonData.h"
#include "platform/Math.h"

namespace engine::skeleton {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;     ///< index into Skeleton::bones, -1 for the root
    float x = 0, y = 0;  ///< local pose, in the parent's space
    float rotation = 0;  ///< degrees
    float scaleX = 1, scaleY = 1;
    Affine2 world;  ///< skeleton space; valid after UpdateWorldTransform

    void SetToSetupPose() {
        x = data->x, y = data->y, rotation = data->rotation, scaleX = data->scaleX, scaleY = data->scaleY;
    }
};

struct Slot {
    const SlotData* data = nullptr;
    std::string attachmentName;              ///< empty: no attachment
    const Attachment* attachment = nullptr;  ///< that name resolved through the skin; null if none
    Color color;                             ///< tint, set from the slot's setup colour
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Same order as the data's bones and slots; the lists never change size.
    std::vector<Bone> bones;
    std::vector<Slot> slots;       ///< draw order, back to front
    float x = 0, y = 0;            ///< offset of the root, skeleton space
    float scaleX = 1, scaleY = 1;  ///< whole-figure scale; sign of scaleX is the facing
    // Every drawn colour moves toward overlay's rgb by overlay.a (0: as
    // authored); a hit flash or a hurt glow. Setup poses leave it alone.
    Color overlay{1, 1, 1, 0};

    // Bones and slots back to the data's setup pose (attachments resolved
    // through the current skin).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const;

    // Shows `attachment` in the slot; an empty name clears the slot. Returns
    // false and logs an error, changing nothing, when the slot is unknown or
    // neither the current skin nor the default skin has that attachment.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Switches skins; an empty name leaves only the default skin. Every slot
    // keeps its attachment name, resolved again in the new skin. Returns false
    // and logs an error for an unknown skin, keeping the current one.
    bool SetSkin(std::string_view name);
    const Skin* skin() const { return skin_; }
    // The named attachment of a slot in the current skin, else the default skin.
    const Attachment* GetAttachment(int slot, std::string_view name) const;

    // Composes each bone's local pose with its parent's world transform.
    void UpdateWorldTransform();

private:
    friend class AnimationState;
    friend struct Animation;
    void ShowAttachment(int slot, std::string_view name);  // no checks: unknown names show nothing

    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_ = nullptr;
    // What the last AnimationState::Apply keyed, so bones and slots it stops
    // keying return to setup.
    std::vector<std::uint8_t> boneKeyed_, slotKeyed_;
};

}  // namespace engine::skeleton
