// Where a JSON parse stopped, for a message that names the field: the
// parser's own text gives a line and column at best, and for a number too
// large for a double ("1e400") not even that.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace engine::json {

struct ParseFault {
    std::string path;         ///< the value being read: "levels[2].speed", "[0]"; "" at the top
    std::string what;         ///< what is wrong, with line and column; printable text only
    bool overflow = false;    ///< the text is JSON, but a number in it is beyond a double
    std::size_t line = 0;     ///< 1-based, 0 when not known
    std::size_t column = 0;   ///< 1-based
};

// Reads `text` once more, event by event, to find where the parse that threw
// `e` stopped. For an exception that is not the JSON library's, `what` is
// e.what() and the rest is empty.
ParseFault LocateParseFault(std::string_view text, const std::exception& e);

// "<where>: <path>: <what>", leaving out the parts that are empty.
std::string ParseFaultText(std::string_view where, const ParseFault& fault);

}  // namespace engine::json
