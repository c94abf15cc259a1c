// The engine log's rich-text colour tags ("<color=cyan>", "<color=#ff8000>",
// "</color>") as a terminal's colour codes, for a log shown on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TerminalColors {
public:
    // `line` with each colour tag replaced by its ANSI escape (named colours
    // by their terminal colour, #rrggbb[aa] as 24-bit colour) and a reset at
    // each closing tag and at the end when a colour is still open; an unknown
    // tag is left as it is.
    static std::string FromRichText(std::string_view line);
};

}  // namespace engine
