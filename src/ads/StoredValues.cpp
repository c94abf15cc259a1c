#include "ads/StoredValues.h"

#include <charconv>

namespace Qorvell::AdsSystem::Core::StoredValues {
namespace {

constexpr std::uint8_t kArrayTag = 3;
constexpr std::uint64_t kLocalKind = 0x8000000000000000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

// Byte length of the UTF-8 prefix of `s` that holds `units` UTF-16 units; npos when `s` is shorter.
std::size_t BytesForUnits(std::string_view s, std::size_t units) {
    std::size_t i = 0;
    while (units > 0) {
        if (i >= s.size()) return std::string_view::npos;
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::size_t u = len == 4 ? 2 : 1;
        if (u > units) return std::string_view::npos;  // a surrogate pair split by the length
        units -= u;
        i += len;
    }
    return i <= s.size() ? i : std::string_view::npos;
}

std::size_t Utf16Units(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
    return n;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void SetLong(engine::SettingsStore& store, const std::string& key, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    store.SetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    store.SetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t GetLong(const engine::SettingsStore& store, const std::string& key, std::int64_t defaultValue) {
    const auto d = static_cast<std::uint64_t>(defaultValue);
    const auto low = static_cast<std::uint32_t>(
        store.GetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(d))));
    const auto high = static_cast<std::uint32_t>(
        store.GetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(d >> 32))));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) | (static_cast<std::uint64_t>(high) << 32));
}

bool SetStringArray(engine::SettingsStore& store, const std::string& key, const std::vector<std::string>& values) {
    std::vector<std::uint8_t> lengths{kArrayTag};
    std::string joined;
    for (const std::string& v : values) {
        const std::size_t units = Utf16Units(v);
        if (units > 255) return false;
        lengths.push_back(static_cast<std::uint8_t>(units));
        joined += v;
    }
    store.SetString(key, Base64Encode(lengths) + "|" + joined);
    return true;
}

std::vector<std::string> GetStringArray(const engine::SettingsStore& store, const std::string& key) {
    if (!store.HasKey(key)) return {};
    const std::string text = store.GetString(key);
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos || bar <= 3) return {};
    const auto bytes = Base64Decode(std::string_view(text).substr(0, bar));
    if (!bytes || bytes->empty() || (*bytes)[0] != kArrayTag) return {};
    std::vector<std::string> out;
    std::string_view rest = std::string_view(text).substr(bar + 1);
    for (std::size_t i = 1; i < bytes->size(); ++i) {
        const std::size_t n = BytesForUnits(rest, (*bytes)[i]);
        if (n == std::string_view::npos) return {};
        out.emplace_back(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    return out;
}

std::string PackDateTime(const engine::DateTime& t) {
    if (t == engine::DateTime{}) return "0";
    std::int64_t ticks = t.UtcTicks();
    if (ticks < 0) ticks += kTicksCeiling;
    const std::uint64_t packed = static_cast<std::uint64_t>(ticks) | kLocalKind;
    return std::to_string(static_cast<std::int64_t>(packed));
}

std::optional<engine::DateTime> UnpackDateTime(std::string_view text, const engine::Clock& clock) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(v);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalKind) == 0) {
        // A time without a zone (the zero date-time): its wall clock as it is.
        if (ticks > kMaxTicks) return std::nullopt;
        if (ticks == 0) return engine::DateTime{};
        return engine::DateTime::FromUtcTicks(ticks, 0);
    }
    if (ticks > kTicksCeiling - engine::DateTime::kTicksPerDay) ticks -= kTicksCeiling;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return clock.LocalFromUtcTicks(ticks);
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[(b >> 18) & 63];
        out += kDigits[(b >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(b >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[b & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = Base64Value(c)) < 0) {
                return std::nullopt;
            }
        }
        const std::uint32_t b = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(b >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(b >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

}  // namespace Qorvell::AdsSystem::Core::StoredValues
