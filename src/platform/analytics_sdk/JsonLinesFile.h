// The analytics services' lines: one JSON object a line, in a file of the
// data folder's "analytics" folder (AnalyticsFile appends them).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine::analytics {

class JsonLinesFile {
public:
    static constexpr const char* kFolder = "analytics";

    // dataPath + "/analytics/" + fileName; empty when dataPath is empty.
    static std::string PathIn(const std::string& dataPath, std::string_view fileName);
    // One compact JSON object of string members in the given order, ending in
    // '\n'. Invalid UTF-8 is replaced, never thrown on.
    static std::string ObjectLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members);
};

}  // namespace engine::analytics
