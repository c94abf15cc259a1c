/*
 * Clears the result, then marks it present only after the text has been read, parsed and found to
 * be an object, so callers test the return value first and the present flag second.
 */
#include "game/tuning/AuthoredObject.h"

#include <filesystem>
#include <system_error>

#include "platform/TextFile.h"

namespace game {

namespace json = engine::json;

bool AuthoredObject::Read(const std::string& path, AuthoredObject& out, std::string& error) {
    out = AuthoredObject{};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    out.where = path.substr(path.find_last_of('/') + 1);
    json::Parsed parsed = json::Parse(text, out.where);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    if (!parsed.value.is_object()) {
        error = out.where + ": expected an object, found " + json::Describe(parsed.value);
        return false;
    }
    out.doc = std::move(parsed.value);
    out.present = true;
    return true;
}

}  // namespace game
