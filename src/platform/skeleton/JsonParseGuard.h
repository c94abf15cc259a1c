// Follows a JSON parse event by event, so the skeleton reader can refuse a
// duplicate key or too deep a nesting while parsing, naming the field path
// ("animations.idle.bones"). Free of the JSON library, which only the
// reader's .cpp includes.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::skeleton {

class JsonParseGuard {
public:
    enum class Step { ObjectStart, ObjectEnd, ArrayStart, ArrayEnd, Key, Value };

    JsonParseGuard(std::string source, int maxDepth) : source_(std::move(source)), maxDepth_(maxDepth) {}

    // `key` is the key's text for Step::Key. Throws SkeletonLoadError
    // ("<source>: <path>: duplicate key") on a key seen twice in one object
    // and on nesting deeper than maxDepth.
    void On(Step step, std::string_view key = {});
    // As a parser callback of nlohmann-json (`Ev` is its parse_event_t), kept
    // generic so this header needs no JSON include.
    template <typename Ev, typename Value>
    bool operator()(int /*depth*/, Ev ev, Value& parsed) {
        switch (ev) {
            case Ev::object_start: On(Step::ObjectStart); break;
            case Ev::object_end: On(Step::ObjectEnd); break;
            case Ev::array_start: On(Step::ArrayStart); break;
            case Ev::array_end: On(Step::ArrayEnd); break;
            case Ev::key: On(Step::Key, parsed.template get_ref<const std::string&>()); break;
            case Ev::value: On(Step::Value); break;
        }
        return true;
    }
    // The path of the value being parsed: keys joined by '.', array indexes in [].
    std::string Path() const;

    // Path building shared with the reader: Join("a", "b") is "a.b", Index("a", 2) is "a[2]".
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    struct Frame {
        bool array = false;
        std::string key;  // object: the current key
        long index = -1;  // array: the current element
        std::set<std::string, std::less<>> keys;
    };
    void Element();

    std::string source_;
    int maxDepth_;
    std::vector<Frame> stack_;
};

}  // namespace engine::skeleton
