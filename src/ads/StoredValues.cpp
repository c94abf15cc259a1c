/*
 * Converts 64-bit numbers, string lists and date-times to and from the plain integers and strings
 * the settings store can hold. Each writer has a reader that reverses its steps, so a change to
 * one needs the same change in the other. The readers check what they find and answer with a
 * default, an empty list or no value when the text does not fit the format.
 */
#include "ads/StoredValues.h"

#include <charconv>

#include "platform/Base64.h"

namespace Qorvell::AdsSystem::Core::StoredValues {
namespace {

constexpr std::uint8_t kArrayTag = 3;
constexpr std::uint64_t kLocalKind = 0x8000000000000000ULL;
// The low 62 bits: strips the two kind bits from a packed date-time.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// 2^62, added to negative ticks when packing and taken off again when unpacking.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

// Byte length of the UTF-8 prefix of `s` that holds `units` UTF-16 units; npos when `s` is shorter.
std::size_t BytesForUnits(std::string_view s, std::size_t units) {
    // Only lead bytes are looked at; each gives the length of its character. For two units, "éa"
    // gives 3 bytes, while one unit of a four-byte character gives npos, as that character counts
    // as two.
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
    // The last character's length may reach past the end when the text is cut off inside it.
    return i <= s.size() ? i : std::string_view::npos;
}

std::size_t Utf16Units(std::string_view s) {
    // Continuation bytes (10xxxxxx) are skipped and each lead byte counts once, or twice from 0xF0
    // up, where UTF-16 needs a surrogate pair.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
    return n;
}

}  // namespace

void SetLong(engine::SettingsStore& store, const std::string& key, std::int64_t value) {
    // Split as unsigned, so the shift brings in no sign bits. 5000000000 is stored as low
    // 705032704 and high 1; -1 is stored as -1 in both halves.
    const auto bits = static_cast<std::uint64_t>(value);
    store.SetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    store.SetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t GetLong(const engine::SettingsStore& store, const std::string& key, std::int64_t defaultValue) {
    const auto d = static_cast<std::uint64_t>(defaultValue);
    // The stored half passes through uint32 first: widening a negative low half directly would
    // fill the upper 32 bits with ones and overwrite the high half.
    const auto low = static_cast<std::uint32_t>(
        store.GetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(d))));
    const auto high = static_cast<std::uint32_t>(
        store.GetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(d >> 32))));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) | (static_cast<std::uint64_t>(high) << 32));
}

bool SetStringArray(engine::SettingsStore& store, const std::string& key, const std::vector<std::string>& values) {
    // For "ab" and "é" the table is 3, 2, 1 and the stored text is "AwIB|abé".
    std::vector<std::uint8_t> lengths{kArrayTag};
    std::string joined;
    for (const std::string& v : values) {
        const std::size_t units = Utf16Units(v);
        // Each length must fit one byte. Returning here leaves the store untouched, as it is
        // written only after the loop.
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
    // The first bar is the separator, since Base64 text has none; later bars belong to the
    // elements.
    const std::size_t bar = text.find('|');
    // One padded Base64 group takes four characters, so a bar before index 4 cannot follow a valid
    // table. An empty array is "Aw==|", with its bar at 4.
    if (bar == std::string::npos || bar <= 3) return {};
    const auto bytes = Base64Decode(std::string_view(text).substr(0, bar));
    if (!bytes || bytes->empty() || (*bytes)[0] != kArrayTag) return {};
    std::vector<std::string> out;
    std::string_view rest = std::string_view(text).substr(bar + 1);
    for (std::size_t i = 1; i < bytes->size(); ++i) {
        const std::size_t n = BytesForUnits(rest, (*bytes)[i]);
        // One length that does not fit rejects the whole array, so callers never get part of a
        // list.
        if (n == std::string_view::npos) return {};
        out.emplace_back(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    return out;
}

std::string PackDateTime(const engine::DateTime& t) {
    if (t == engine::DateTime{}) return "0";
    std::int64_t ticks = t.UtcTicks();
    // A local time close to 0001-01-01 can fall before it in UTC. One hour before is -36000000000
    // ticks, packed as 4611685982427387904.
    if (ticks < 0) ticks += kTicksCeiling;
    const std::uint64_t packed = static_cast<std::uint64_t>(ticks) | kLocalKind;
    // With bit 63 set the text of a local time is a negative number.
    return std::to_string(static_cast<std::int64_t>(packed));
}

std::optional<engine::DateTime> UnpackDateTime(std::string_view text, const engine::Clock& clock) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text and fit 64 bits: empty text, trailing characters and
    // overflow all give no value.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(v);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalKind) == 0) {
        // A time without a zone (the zero date-time): its wall clock as it is.
        if (ticks > kMaxTicks) return std::nullopt;
        if (ticks == 0) return engine::DateTime{};
        return engine::DateTime::FromUtcTicks(ticks, 0);
    }
    // Values within a day of 2^62 are the shifted negatives. Real dates end at kMaxTicks, far
    // below that, so the two cannot be confused.
    if (ticks > kTicksCeiling - engine::DateTime::kTicksPerDay) ticks -= kTicksCeiling;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return clock.LocalFromUtcTicks(ticks);
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    return engine::Base64Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    const std::optional<std::string> bytes = engine::Base64Decode(text);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace Qorvell::AdsSystem::Core::StoredValues
