// Rich-text colour tags to ANSI escapes.
#include "TerminalColors.h"

#include <array>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Scans a log line once from left to right, copying ordinary characters and swapping colour tags
// for ANSI escapes. FromRichText finds each tag and passes its value to Escape, which tries the
// name table first and hex digits second. An empty string from Escape means the value is unknown,
// and the tag then stays in the output as text.
constexpr std::string_view kOpen = "<color=", kClose = "</color>", kReset = "\x1b[0m";

// The names a rich-text console knows, as terminal colours.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNamed = {{
    {"black", "\x1b[30m"},   {"red", "\x1b[31m"},      {"green", "\x1b[32m"},     {"yellow", "\x1b[33m"},
    {"blue", "\x1b[34m"},    {"magenta", "\x1b[35m"},  {"cyan", "\x1b[36m"},      {"white", "\x1b[37m"},
    {"grey", "\x1b[90m"},    {"gray", "\x1b[90m"},     {"orange", "\x1b[38;5;208m"}, {"lime", "\x1b[92m"},
    {"aqua", "\x1b[96m"},    {"purple", "\x1b[35m"},   {"brown", "\x1b[38;5;130m"}, {"silver", "\x1b[37m"},
}};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The escape for a tag's value ("cyan", "#ff8000ff"); empty when unknown.
std::string Escape(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    for (const auto& [name, code] : kNamed)
        if (value == name) return std::string(code);
    // With nine characters the last two are alpha, which is neither read nor checked.
    if ((value.size() == 7 || value.size() == 9) && value[0] == '#') {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            // For #ff8000, i = 1 reads characters 3 and 4, "80", giving 128.
            const int hi = Hex(value[1 + 2 * i]), lo = Hex(value[2 + 2 * i]);
            if (hi < 0 || lo < 0) return {};
            rgb[i] = hi * 16 + lo;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "\x1b[38;2;%d;%d;%dm", rgb[0], rgb[1], rgb[2]);
        return buf;
    }
    return {};
}

}  // namespace

std::string TerminalColors::FromRichText(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 16);
    bool open = false;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line.compare(at, kOpen.size(), kOpen) == 0) {
            const auto end = line.find('>', at);
            const std::string code =
                end == std::string_view::npos ? std::string() : Escape(line.substr(at + kOpen.size(), end - at - kOpen.size()));
            // An unknown or unterminated tag falls through, so only its '<' is copied here and the
            // rest follows character by character.
            if (!code.empty()) {
                out += code;
                open = true;
                at = end + 1;
                continue;
            }
        } else if (line.compare(at, kClose.size(), kClose) == 0) {
            // Tags don't nest: a close inside an outer colour returns to the terminal's default,
            // not to that colour.
            out += kReset;
            open = false;
            at += kClose.size();
            continue;
        }
        out += line[at++];
    }
    if (open) out += kReset;
    return out;
}

}  // namespace engine
