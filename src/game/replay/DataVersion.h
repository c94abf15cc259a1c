// A version of the authored data: a hash of every file under the authored
// folder (its relative path and bytes, in path order; notes ending in .md
// left out), so a replay knows whether it is played on the data it was
// recorded on.
#pragma once

#include <string>

namespace game {

// "fnv1a64:<16 hex digits>"; on an unreadable folder or file, "unreadable:"
// followed by what could not be read.
std::string DataVersion(const std::string& authoredDir);

}  // namespace game
