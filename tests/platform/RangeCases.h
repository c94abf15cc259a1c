// The values a loader's range table is tried with: each end of a field's
// range (accepted), just past each end, and far past (the int maximum, 1e30,
// 3.4e38, a number past float's range, 1e-30 where the range excludes 0),
// each refused with the file, record, field, value and range in the message.
// (JSON has no NaN or infinity, and the parser refuses a number past double's
// range, so no reader sees those.)
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct Bounds {
    std::string field;  ///< as the message names it after the file ("comboScale[2]", "[1] (\"L2\").enemySpeed")
    std::string min, max;       ///< as the range prints them
    std::string below, above;   ///< just past each end
    bool integer = false;
};

struct RangeCase {
    std::string value;  ///< the JSON text written into the document
    bool accepted = false;
    std::string shown;  ///< the value as the message prints it
};

inline std::vector<RangeCase> CasesFor(const Bounds& b) {
    std::vector<RangeCase> cases = {
        {b.min, true, ""}, {b.max, true, ""}, {b.below, false, b.below}, {b.above, false, b.above}};
    if (b.integer) {
        cases.push_back({"2147483647", false, "2147483647"});
        cases.push_back({"-2147483648", false, "-2147483648"});
        cases.push_back({"99999999999", false, "99999999999"});  // past 32 bits
    } else {
        cases.push_back({"1e30", false, "1e+30"});
        cases.push_back({"-1e30", false, "-1e+30"});
        cases.push_back({"3.4e38", false, "3.4e+38"});
        cases.push_back({"-1e39", false, "-1e+39"});
        if (std::stod(b.min) > 0) cases.push_back({"1e-30", false, "1e-30"});
    }
    return cases;
}

// The whole line a refused value gives.
inline std::string RangeMessage(const std::string& file, const Bounds& b, const RangeCase& c) {
    return file + ": " + b.field + ": " + c.shown + " is outside the allowed range [" + b.min + ", " + b.max + "]";
}

// `text` with the string "@" (quotes included) replaced by `value`, written
// as it stands (nlohmann would print 1e30 as 1e+30 and 1 as 1.0).
inline std::string WithValue(std::string text, const std::string& value) {
    const auto at = text.find("\"@\"");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace testing_support
