// A skin: per slot, the attachments it offers by name. The skeleton looks an
// attachment name up in its current skin first, then in the data's "default"
// skin, so a skin need only hold what it changes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Attachment.h"

namespace engine::skeleton {

struct Skin {
    std::string name;
    // Indexed by slot; each maps attachment name -> attachment.
    std::vector<std::map<std::string, Attachment, std::less<>>> slots;

    // The attachment of that name for that slot, or null.
    const Attachment* Find(int slot, std::string_view attachmentName) const {
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
        const auto& m = slots[static_cast<std::size_t>(slot)];
        auto it = m.find(attachmentName);
        return it == m.end() ? nullptr : &it->second;
    }
};

}  // namespace engine::skeleton
