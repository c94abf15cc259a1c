// Reads animator controllers (clips of property keys and events, and the
// triggers that start them) from a JSON document of named controllers; the
// format is described in data/README.md, section "animators".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "AnimationClip.h"

namespace engine {

using AnimatorControllers = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

class AnimatorControllerJson {
public:
    // Parses `text` (`where` names it in messages). On success replaces `out`
    // and returns true; otherwise leaves `out` alone and puts every problem in
    // `error`, one a line, each naming the field ("ui.json: animators.miss.clips.flash.length: ...").
    static bool Parse(std::string_view text, std::string_view where, AnimatorControllers& out, std::string& error);
    // Reads the file at `path` and parses it.
    static bool Load(const std::string& path, AnimatorControllers& out, std::string& error);
};

}  // namespace engine
