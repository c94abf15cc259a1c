// The analytics services' storage: one JSON object a line, appended to a file
// in the data folder's "analytics" folder. Appending (rather than replacing
// the file) keeps every earlier line whatever happens to a later write.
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
    // Creates `folder` and its parents when missing; empty on success, else
    // the folder and the cause.
    static std::string EnsureFolder(const std::string& folder);
    // Appends `lines` (each ending in '\n') to `path`, creating the file and
    // its folder on first use, and flushes them to disk. On failure the file is
    // cut back to its earlier length, so no half line is left; the error names
    // the path and the cause. Empty on success.
    static std::string Append(const std::string& path, std::string_view lines);
    // One compact JSON object of string members in the given order, ending in
    // '\n'. Invalid UTF-8 is replaced, never thrown on.
    static std::string ObjectLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members);
};

}  // namespace engine::analytics
