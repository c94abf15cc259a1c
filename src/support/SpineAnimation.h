// An animation request for track 0: which animation and whether it repeats.
#pragma once

#include <string>

namespace TZ::Utils {

struct SpineAnimation {
    std::string animation;  ///< name in the skeleton's data
    bool loop = false;      ///< repeats until replaced
};

}  // namespace TZ::Utils
