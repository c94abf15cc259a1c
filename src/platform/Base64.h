// Standard Base64 (RFC 4648 alphabet, "=" padding) for bytes kept in text:
// stored settings and files carried inside a JSON document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);
// None unless `text` is whole groups of four digits, padded only at its end.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
