// Finds the field a failed parse stopped in by parsing once more with a
// handler that only follows keys and array positions (the failure path only:
// a good file is parsed once).
#include "JsonParseFault.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {
namespace {

constexpr std::size_t kShownChars = 40;  // of a key or a number quoted in a message

// Bytes that may not be text (bad UTF-8, control characters) spelled out,
// so the message stays printable wherever it is shown.
std::string Printable(std::string_view s, std::size_t max = std::string_view::npos) {
    std::string out;
    const bool cut = s.size() > max;
    if (cut) s = s.substr(0, max);
    for (const unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (cut) out += "...";
    return out;
}

using Json = nlohmann::json;

// Follows the parse: for each open array the element being read, for each
// open object its current key. The parser keeps its own stack, so a deep
// text costs one small frame a level here and no recursion.
class PathFollower final : public nlohmann::json_sax<Json> {
public:
    std::size_t position = 0;  ///< bytes read when the parser gave up
    std::string token;         ///< the token it gave up at
    bool failed = false;

    // An array's element that is an object with a "name" read before the
    // fault shows it, as the readers name records: [3] ("Dark Alley").
    std::string Path() const {
        std::string p;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (f.array) {
                p += "[" + std::to_string(f.next) + "]";
                if (i + 1 < stack_.size() && !stack_[i + 1].name.empty()) p += " (\"" + stack_[i + 1].name + "\")";
            } else if (f.inValue) {
                if (!p.empty()) p += '.';
                p += f.key;
            }
        }
        return p;
    }

    bool null() override { return Done(); }
    bool boolean(bool) override { return Done(); }
    bool number_integer(number_integer_t) override { return Done(); }
    bool number_unsigned(number_unsigned_t) override { return Done(); }
    bool number_float(number_float_t, const string_t&) override { return Done(); }
    bool string(string_t& s) override {
        if (!stack_.empty() && !stack_.back().array && stack_.back().key == "name")
            stack_.back().name = Printable(s, kShownChars);
        return Done();
    }
    bool binary(binary_t&) override { return Done(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (!stack_.empty()) {
            stack_.back().key = Printable(k, kShownChars);
            stack_.back().inValue = true;
        }
        return true;
    }
    bool parse_error(std::size_t pos, const std::string& last, const nlohmann::json::exception&) override {
        position = pos;
        token = last;
        failed = true;
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t next = 0;  ///< array: the element being read
        std::string key;       ///< object: the last key read
        bool inValue = false;  ///< object: its value is not yet complete
        std::string name;      ///< object: its "name" member, when a string
    };
    bool Open(bool array) {
        stack_.push_back({array, 0, {}, false, {}});
        return true;
    }
    bool Close() {
        if (!stack_.empty()) stack_.pop_back();
        return Done();
    }
    // A value is complete: the array moves on to its next element, the object
    // waits for its next key.
    bool Done() {
        if (stack_.empty()) return true;
        if (stack_.back().array) ++stack_.back().next;
        else stack_.back().inValue = false;
        return true;
    }

    std::vector<Frame> stack_;
};

// 1-based line and column of byte `offset` of `text`.
void LineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
}

}  // namespace

ParseFault LocateParseFault(std::string_view text, const std::exception& e) {
    ParseFault f;
    std::string what = e.what();
    const auto* je = dynamic_cast<const nlohmann::json::exception*>(&e);
    if (!je) {
        f.what = Printable(what);
        return f;
    }
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    PathFollower follower;
    (void)Json::sax_parse(text.begin(), text.end(), &follower);
    if (!follower.failed) {  // the same text parses here: nothing more to say
        f.what = Printable(what);
        return f;
    }
    f.path = follower.Path();
    // 406: a number beyond a double. The library's text names neither line
    // nor column; the number ends where the parser stopped.
    f.overflow = je->id == 406;
    const std::size_t at = f.overflow && follower.position >= follower.token.size()
                               ? follower.position - follower.token.size()
                               : follower.position;
    LineAndColumn(text, at, f.line, f.column);
    if (f.overflow)
        what = "the number " + Printable(follower.token, kShownChars) + " is too large for a double (at most 1.8e308) at line " +
               std::to_string(f.line) + ", column " + std::to_string(f.column);
    f.what = Printable(what, 400);
    return f;
}

std::string ParseFaultText(std::string_view where, const ParseFault& fault) {
    std::string out(where);
    for (const std::string* part : {&fault.path, &fault.what}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

}  // namespace engine::json
