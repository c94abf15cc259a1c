// An authored JSON file that may be left out (its defaults then stand): read,
// parsed and checked to be an object, with errors naming the file.
#pragma once

#include <string>

#include "platform/Json.h"

namespace game {

struct AuthoredObject {
    bool present = false;  ///< false: no such file, nothing else is set
    engine::json::Value doc;  ///< the file's object
    std::string where;     ///< the file's name, as errors start

    // False with `error` set when the file is there but cannot be read, is
    // not JSON or is not an object.
    static bool Read(const std::string& path, AuthoredObject& out, std::string& error);
};

}  // namespace game
