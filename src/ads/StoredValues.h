// The stored-settings formats of the ad placements' history:
//   split long    a signed 64-bit number as two 32-bit entries, key + "_lowBits"
//                 and key + "_highBits", each the signed 32-bit integer of that bit pattern;
//   string array  one string: Base64 of [3, length of each element in UTF-16
//                 units (0-255)...], "|", then the elements back to back;
//   date-time     the decimal text of a packed signed 64-bit number: a local
//                 time has bit 63 set, bit 62 clear and the instant's UTC ticks
//                 (100 ns since 0001-01-01, plus 2^62 when negative) below; the
//                 zero date-time is "0".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SettingsStore.h"

namespace Qorvell::AdsSystem::Core::StoredValues {

void SetLong(engine::SettingsStore& store, const std::string& key, std::int64_t value);
// Missing halves come from `defaultValue`'s halves.
std::int64_t GetLong(const engine::SettingsStore& store, const std::string& key, std::int64_t defaultValue = 0);

// False, and nothing stored, when an element is longer than 255 UTF-16 units.
bool SetStringArray(engine::SettingsStore& store, const std::string& key, const std::vector<std::string>& values);
// Empty when the key is absent or its text is not an array of this form.
std::vector<std::string> GetStringArray(const engine::SettingsStore& store, const std::string& key);

std::string PackDateTime(const engine::DateTime& t);
// The packed text as local time in the clock's time zone; none when it is not a number.
std::optional<engine::DateTime> UnpackDateTime(std::string_view text, const engine::Clock& clock);

std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Qorvell::AdsSystem::Core::StoredValues
