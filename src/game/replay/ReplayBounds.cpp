/*
 * Runs the JSON library's event parser over a replay's text without building a tree, counting as
 * it goes, and stops at the first count past its limit. Parser events end in Value, Open, Close or
 * key, which keep a stack of the open containers; an array's limit and the path in an error are
 * both worked out from that stack. A handler returning false ends the parse, and Fail leaves the
 * message that Check returns. The stack and counts are never reset, so a handler object serves one
 * parse.
 */
#include "game/replay/ReplayBounds.h"

#include <vector>

#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// A SAX handler that keeps the path of open containers and stops at the
// first bound passed.
class Bounds {
public:
    Bounds(std::string_view where, std::size_t maxInputs) : where_(where), maxInputs_(maxInputs) {}

    const std::string& error() const { return error_; }

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::Value::number_integer_t) { return Value(); }
    bool number_unsigned(json::Value::number_unsigned_t) { return Value(); }
    bool number_float(json::Value::number_float_t, const json::Value::string_t&) { return Value(); }
    bool string(json::Value::string_t&) { return Value(); }
    bool binary(json::Value::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::Value::string_t& k) {
        // A key only comes inside an object, so the stack is not empty. Members are counted here,
        // because Value counts elements for arrays alone.
        Level& top = open_.back();
        if (++top.count > ReplayBounds::kMaxMembers)
            return Fail(ContainerPath(), "more than " + std::to_string(ReplayBounds::kMaxMembers) + " members");
        // Stored before the member's value arrives: ArrayRole and Path read it to tell where that
        // value is.
        top.key = k;
        return true;
    }
    // The tree parser that follows reports a malformed text, with its line and column.
    bool parse_error(std::size_t, const std::string&, const json::Value::exception&) { return false; }

private:
    enum class Role { unknown, inputs, touches, app, other };
    struct Level {
        bool array = false;
        Role role = Role::unknown;  ///< an array's, found at its first element
        std::size_t count = 0;  ///< elements or members so far
        std::string key;        ///< an object's current member
    };

    bool Fail(const std::string& at, const std::string& what) {
        error_ = at + ": " + what;
        return false;
    }

    // The path of the first `depth` open containers, the last one's current entry included.
    std::string Path(std::size_t depth) const {
        std::string at(where_);
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& l = open_[i];
            // The count is raised before any path is built, so the current element is count - 1:
            // the fourth entry of inputs reads as inputs[3].
            at = l.array ? json::Index(at, l.count - 1) : json::Member(at, l.key);
        }
        return at;
    }
    std::string ContainerPath() const { return Path(open_.size() - 1); }

    // Where the innermost open array is, for its bound.
    Role ArrayRole() const {
        const std::size_t d = open_.size();
        // For inputs[3].touches the stack is document, inputs, frame, touches: four deep, with
        // "inputs" at 0 and "touches" at 2. A single touch's own array is a fifth level and falls
        // to the general limit.
        if (d < 2 || open_[0].array || open_[0].key != "inputs") return Role::other;
        if (d == 2) return Role::inputs;
        if (d == 4 && !open_[2].array) {
            if (open_[2].key == "touches") return Role::touches;
            if (open_[2].key == "app") return Role::app;
        }
        return Role::other;
    }
    std::size_t Limit(Role r) const {
        switch (r) {
            case Role::inputs: return maxInputs_;
            case Role::touches: return ReplayBounds::kMaxTouches;
            case Role::app: return ReplayBounds::kMaxAppEvents;
            case Role::unknown:
            case Role::other: break;
        }
        return ReplayBounds::kMaxOtherArray;
    }
    std::string What(Role r) const {
        switch (r) {
            case Role::inputs: return "entries (a run steps at most " + std::to_string(maxInputs_) + " frames)";
            case Role::touches: return "touches in one frame";
            case Role::app: return "application events before one frame";
            case Role::unknown:
            case Role::other: break;
        }
        return "elements";
    }

    // A value (of any kind) starts in the innermost container.
    bool Value() {
        if (++values_ > ReplayBounds::kMaxValues)
            return Fail(std::string(where_), "more than " + std::to_string(ReplayBounds::kMaxValues) + " values");
        // The document's root and an object's members have no element count to raise.
        if (open_.empty() || !open_.back().array) return true;
        Level& top = open_.back();
        // Settled once per array: the containers around it cannot change while it is open, so
        // later elements skip the key comparisons.
        if (top.role == Role::unknown) top.role = ArrayRole();
        const std::size_t limit = Limit(top.role);
        if (++top.count > limit) return Fail(ContainerPath(), "more than " + std::to_string(limit) + " " + What(top.role));
        return true;
    }

    bool Open(bool array) {
        // A container is first counted as a value of the one around it. Pushed earlier, an array
        // would count itself as its own first element.
        if (!Value()) return false;
        if (open_.size() >= static_cast<std::size_t>(ReplayBounds::kMaxDepth))
            return Fail(Path(open_.size()),
                        "nested deeper than " + std::to_string(ReplayBounds::kMaxDepth) + " levels");
        open_.push_back({array, Role::unknown, 0, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view where_;
    std::size_t maxInputs_;
    std::vector<Level> open_;
    std::size_t values_ = 0;
    std::string error_;
};

}  // namespace

std::string ReplayBounds::Check(std::string_view text, std::string_view where, std::size_t maxInputs) {
    Bounds b(where, maxInputs);
    // The parse result is not used, as it is false both for malformed text and for a passed bound;
    // only the latter sets the error.
    json::Value::sax_parse(text.begin(), text.end(), &b);
    return b.error();
}

}  // namespace game
