// A slot and the attachment it should show.
#pragma once

#include <string>

namespace TZ::Utils {

struct SpineSlotAttachment {
    std::string slotName;    ///< a slot of the skeleton
    std::string attachment;  ///< shown in that slot; empty: no attachment
};

}  // namespace TZ::Utils
