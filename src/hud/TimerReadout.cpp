// Composing the countdown's "M:SS".
#include "hud/TimerReadout.h"

// Joins four digit labels into one readout text, doing nothing until all five labels are set.
std::string TimerReadout::Compose(const std::string& m1, const std::string& m2, const std::string& s1,
                                  const std::string& s2) {
    auto digit = [](const std::string& d) { return d.empty() ? std::string("0") : d; };
    // Digits 0, 7, 0, 5 give 7:05, and 1, 2, 0, 5 give 12:05.
    std::string out = digit(m1) == "0" ? "" : digit(m1);
    return out + digit(m2) + ":" + digit(s1) + digit(s2);
}

void TimerReadout::LateUpdate() {
    if (!readout || !firstMinute || !secondMinute || !firstSecond || !secondSecond) return;
    std::string text = Compose(firstMinute->text, secondMinute->text, firstSecond->text, secondSecond->text);
    if (readout->text != text) readout->text = std::move(text);
}
