// The analytics lines (the only place the analytics layer includes nlohmann-json).
#include "JsonLinesFile.h"

#include <nlohmann/json.hpp>

namespace engine::analytics {

std::string JsonLinesFile::PathIn(const std::string& dataPath, std::string_view fileName) {
    if (dataPath.empty()) return {};
    return dataPath + "/" + kFolder + "/" + std::string(fileName);
}

std::string JsonLinesFile::ObjectLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    // A key given twice keeps its first place but takes the last value.
    for (const auto& [key, value] : members) obj[std::string(key)] = std::string(value);
    // Indent -1 keeps the object on one line, and dump escapes line breaks inside values, so the
    // appended '\n' is the only one.
    return obj.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace engine::analytics
