// Whether two paths name one file: the same file on disk when both exist
// (symlinks and hard links count), else the same place once "..", "." and
// the symlinks of the folders that exist are resolved.
#pragma once

#include <string>

namespace engine {

bool SamePath(const std::string& a, const std::string& b);

}  // namespace engine
