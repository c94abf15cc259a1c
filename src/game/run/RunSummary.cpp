// JSON line of a run's outcome. Written by hand: the fields are fixed and
// this keeps the JSON library out of the session.
#include "RunSummary.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Seconds to the microsecond with trailing zeros dropped: "10", "2.5".
std::string Seconds(double s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", std::isfinite(s) ? s : 0.0);
    std::string out = buf;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

// The result is one of a few fixed words, but escape it so the line stays JSON.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string RunSummary::ToJson() const {
    return "{\"level\":" + std::to_string(level) + ",\"result\":" + Quoted(result) +
           ",\"stars\":" + std::to_string(stars) + ",\"coins\":" + std::to_string(coins) +
           ",\"misses\":" + std::to_string(misses) + ",\"lives\":" + std::to_string(lives) +
           ",\"combo\":" + std::to_string(combo) + ",\"frames\":" + std::to_string(frames) +
           ",\"seconds\":" + Seconds(seconds) + ",\"screen\":" + Quoted(screen) +
           ",\"totalStars\":" + std::to_string(totalStars) + ",\"upgrades\":{\"life\":" + std::to_string(lifeUpgrades) +
           ",\"range\":" + std::to_string(rangeUpgrades) + ",\"income\":" + std::to_string(incomeUpgrades) + "}" +
           (mode.empty() ? std::string()
                         : ",\"mode\":" + Quoted(mode) + ",\"score\":" + std::to_string(score) +
                               ",\"wave\":" + std::to_string(wave)) +
           "}";
}

}  // namespace game
