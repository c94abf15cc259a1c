/*
 * Converts bytes to Base64 text and back, three bytes to four digits, with each group packed into
 * one 24-bit integer between the two forms. Encoding looks digits up in a table and decoding
 * reverses that table by character ranges, so the two must stay in step. Decoding gives up at the
 * first malformed group and returns no partial output.
 */
#include "Base64.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // The step through unsigned char matters where char is signed: byte 0xFF would otherwise widen
    // to all ones and overwrite the other bytes of the group.
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes count as zero. "Ma" gives 0x4D6100, digits 19, 22 and 4, then one '=':
        // "TWE=".
        const std::uint32_t b = (byte(i) << 16) | (i + 1 < bytes.size() ? byte(i + 1) << 8 : 0) |
                                (i + 2 < bytes.size() ? byte(i + 2) : 0);
        out += kDigits[(b >> 18) & 63];
        out += kDigits[(b >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(b >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[b & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the final group; once seen, a further
            // digit such as in "TW=E" is rejected.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = DigitValue(c)) < 0) {
                return std::nullopt;
            }
        }
        const std::uint32_t b = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out += static_cast<char>(b >> 16);
        if (pad < 2) out += static_cast<char>((b >> 8) & 255);
        if (pad < 1) out += static_cast<char>(b & 255);
    }
    return out;
}

}  // namespace engine
