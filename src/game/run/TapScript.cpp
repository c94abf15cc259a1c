// Parser of the scripted-tap list given to headless runs.
#include "TapScript.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <optional>

namespace game {
namespace {

// Narrows the view without copying, so the result is valid only as long as the script text it
// points into. Only spaces and tabs are dropped; a line break stays and makes its item fail.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A plain decimal number ("1.5", "-2", "1e-3"); no '+', hex, inf or nan.
std::optional<double> Number(std::string_view s) {
    // The sign is skipped just for the first-character test, which keeps out "-inf" and "nan",
    // words that from_chars would accept.
    const std::string_view digits = !s.empty() && s.front() == '-' ? s.substr(1) : s;
    // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can be.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole text must be used up: "1.5s" stops at the "s" and is refused, and "1e999" fails as
    // out of range.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parses one item into `tap`; returns what is wrong with it, or "" when good.
std::string ParseItem(std::string_view item, ScriptedTap& tap) {
    const auto at = item.find('@');
    if (at == std::string_view::npos) return "missing '@' between the side and the time";
    const std::string_view kind = Trim(item.substr(0, at));
    std::string_view rest = item.substr(at + 1);

    std::string_view timeText = rest, xText, yText;
    const auto colon = rest.find(':');
    const bool hasPoint = colon != std::string_view::npos;
    if (hasPoint) {
        timeText = rest.substr(0, colon);
        const std::string_view coords = rest.substr(colon + 1);
        // Splits at the second colon only. In "P@1:2:3:4" the y text becomes "3:4", which Number
        // then refuses.
        const auto colon2 = coords.find(':');
        if (colon2 == std::string_view::npos) return "a point needs both x and y (P@t:x:y)";
        xText = Trim(coords.substr(0, colon2));
        yText = Trim(coords.substr(colon2 + 1));
    }

    if (kind == "L" || kind == "R") {
        if (hasPoint) return "only P taps take a point; L and R tap their quarter";
        tap.kind = kind == "L" ? TapKind::Left : TapKind::Right;
        // With the 1920x1080 frame, L lands at (240, 540) and R at (1680, 540).
        tap.position = {kind == "L" ? TapScript::kReferenceWidth / 8 : TapScript::kReferenceWidth * 7 / 8,
                        TapScript::kReferenceHeight / 2};
    } else if (kind == "P") {
        if (!hasPoint) return "a point tap needs x and y (P@t:x:y)";
        const auto x = Number(xText), y = Number(yText);
        if (!x) return "x \"" + std::string(xText) + "\" is not a number";
        if (!y) return "y \"" + std::string(yText) + "\" is not a number";
        // The low edge is inside and the high edge is not: x 0 passes, x 1920 is refused.
        if (*x < 0 || *x >= TapScript::kReferenceWidth) return "x " + std::string(xText) + " is outside 0..1920";
        if (*y < 0 || *y >= TapScript::kReferenceHeight) return "y " + std::string(yText) + " is outside 0..1080";
        tap.kind = TapKind::Point;
        tap.position = {static_cast<float>(*x), static_cast<float>(*y)};
    } else {
        return "unknown side \"" + std::string(kind) + "\" (use L, R or P)";
    }

    // By now `tap` already holds its kind and position, so the caller must drop it whenever a
    // reason comes back.
    timeText = Trim(timeText);
    const auto t = Number(timeText);
    if (!t) return "time \"" + std::string(timeText) + "\" is not a number of seconds";
    if (*t < 0) return "time " + std::string(timeText) + " is before the start of the run";
    tap.time = *t;
    return {};
}

}  // namespace

TapScript TapScript::Parse(std::string_view script) {
    TapScript out;
    // A blank script ends here as valid. Past this point an empty item is an error, so "L@1,"
    // fails at tap 2.
    if (Trim(script).empty()) return out;
    std::size_t start = 0, index = 1;
    for (;;) {
        const auto comma = script.find(',', start);
        const std::string_view item =
            Trim(script.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        ScriptedTap tap;
        std::string why = item.empty() ? std::string("empty item") : ParseItem(item, tap);
        if (!why.empty()) {
            // One bad item voids the whole script, so taps parsed before it are never run.
            out.taps.clear();
            out.error = "tap " + std::to_string(index) + " \"" + std::string(item) + "\": " + why;
            return out;
        }
        out.taps.push_back(tap);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        ++index;
    }
    // Items may be written in any order. "R@2,L@1" becomes L then R, and the stable sort keeps
    // taps of equal time as written.
    std::stable_sort(out.taps.begin(), out.taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.time < b.time; });
    return out;
}

}  // namespace game
