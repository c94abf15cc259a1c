// Skeleton pose, attachments, skins and world transforms.
#include "Skeleton.h"

#include <cassert>

#include "platform/Log.h"

namespace engine::skeleton {

// Builds a posable copy of the shared data and turns local bone poses into world transforms. Slots
// keep an attachment name beside the pointer it resolves to, and every change of name or skin goes
// through GetAttachment to renew that pointer. Pose changes touch local values only, so world
// transforms stay as they were until UpdateWorldTransform runs.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "a skeleton needs its data");
    bones.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // These raw pointers stay valid because data_ shares ownership of the data for the
        // skeleton's lifetime.
        bones[i].data = &data_->bones[i];
        bones[i].parent = data_->bones[i].parent;
    }
    slots.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].data = &data_->slots[i];
    boneKeyed_.assign(bones.size(), 0);
    slotKeyed_.assign(slots.size(), 0);
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = slots[i].data->color;
        // Goes through the current skin, so a pose reset keeps the chosen skin.
        ShowAttachment(static_cast<int>(i), slots[i].data->attachmentName);
    }
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (auto& b : bones)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<std::size_t>(i)];
}

int Skeleton::FindSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].data->name == name) return static_cast<int>(i);
    return -1;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    // The default skin fills gaps in the current one. The comparison avoids a second search when
    // both are the same skin.
    if (const Skin* d = data_->DefaultSkin(); d && d != skin_) return d->Find(slot, name);
    return nullptr;
}

void Skeleton::ShowAttachment(int slot, std::string_view name) {
    Slot& s = slots[static_cast<std::size_t>(slot)];
    if (s.attachmentName != name) s.attachmentName = std::string(name);
    // Resolved even when the name is unchanged. An unknown name is kept with a null pointer, so a
    // later SetSkin can still find it.
    s.attachment = GetAttachment(slot, name);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    const int i = FindSlotIndex(slot);
    if (i < 0) {
        Debug::LogError("skeleton \"" + data_->name + "\": no slot \"" + std::string(slot) + "\"");
        return false;
    }
    // Checked before anything is written, so a failed call leaves the slot as it was. An empty
    // name skips the check because it clears the slot.
    if (!attachment.empty() && !GetAttachment(i, attachment)) {
        Debug::LogError("skeleton \"" + data_->name + "\": slot \"" + std::string(slot) + "\" has no attachment \"" +
                        std::string(attachment) + "\" in the current skin");
        return false;
    }
    ShowAttachment(i, attachment);
    return true;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* next = nullptr;
    if (!name.empty()) {
        next = data_->FindSkin(name);
        if (!next) {
            Debug::LogError("skeleton \"" + data_->name + "\": no skin \"" + std::string(name) + "\"");
            return false;
        }
    }
    skin_ = next;
    // Pointers still refer to the old skin here, so each name is looked up again; one found in
    // neither skin gives null.
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].attachment = GetAttachment(static_cast<int>(i), slots[i].attachmentName);
    return true;
}

void Skeleton::UpdateWorldTransform() {
    const Affine2 root = Affine2::Compose({x, y, 0}, 0, {scaleX, scaleY, 1});
    for (auto& b : bones) {
        const Affine2 local = Affine2::Compose({b.x, b.y, 0}, b.rotation, {b.scaleX, b.scaleY, 1});
        // Reads the parent's world transform from this same pass, so a parent must come before its
        // children in the list. A child placed first would use the parent's transform from the
        // previous update.
        b.world = (b.parent < 0 ? root : bones[static_cast<std::size_t>(b.parent)].world) * local;
    }
}

}  // namespace engine::skeleton
