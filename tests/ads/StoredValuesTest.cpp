// The stored formats of the placements' history, value by value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads/StoredValues.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"

namespace {

namespace sv = Qorvell::AdsSystem::Core::StoredValues;
using engine::DateTime;

// Pins down how the placement history is written to the settings store, so that entries from an
// earlier run stay readable. A 64-bit number becomes two ints, a list of strings becomes one
// string led by its lengths, and a local time becomes a decimal number that can be an element of
// such a list. The expected values are written out literally: changing a format here means that
// existing entries no longer read back.
TEST(StoredValues, ALongIsSplitIntoItsTwoSignedHalvesAndRebuilt) {
    engine::MemorySettingsStore store;
    struct Case {
        std::int64_t v;
        int low, high;
    } cases[] = {
        {0, 0, 0},
        {1, 1, 0},
        {-1, -1, -1},
        {0x80000000LL, std::numeric_limits<int>::min(), 0},
        {0x123456789ALL, 0x3456789A, 0x12},
        {std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        // For 0x80000000 the low half is negative and the high half is 0. Rebuilding must join the
        // low half as unsigned bits, or its sign would spill into the high half.
        sv::SetLong(store, "k", c.v);
        EXPECT_EQ(store.GetInt("k_lowBits"), c.low) << c.v;
        EXPECT_EQ(store.GetInt("k_highBits"), c.high) << c.v;
        EXPECT_EQ(sv::GetLong(store, "k"), c.v);
    }
    EXPECT_EQ(sv::GetLong(store, "absent", 0x500000007LL), 0x500000007LL) << "missing halves come from the default";
    store.SetInt("half_lowBits", 9);
    // Each half falls back by itself: the stored low half 9 joins the default's high half 5.
    EXPECT_EQ(sv::GetLong(store, "half", 0x500000007LL), 0x500000009LL);
}

TEST(StoredValues, AStringArrayIsItsLengthsInBase64ThenTheElements) {
    engine::MemorySettingsStore store;
    ASSERT_TRUE(sv::SetStringArray(store, "a", {"ab", "", "cde"}));
    // The Base64 part holds the bytes 3, 2, 0 and 3: the tag, then the lengths of the elements.
    // The empty string keeps its place through its length 0.
    EXPECT_EQ(store.GetString("a"), "AwIAAw==|abcde");
    EXPECT_EQ(sv::GetStringArray(store, "a"), (std::vector<std::string>{"ab", "", "cde"}));
    ASSERT_TRUE(sv::SetStringArray(store, "u", {"\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80"}));  // lengths in UTF-16 units
    // The lengths are 3 and 2, although the elements take 5 and 4 bytes in UTF-8: the second is
    // one character made of two UTF-16 units.
    EXPECT_EQ(store.GetString("u"), "AwMC|\xC3\xA9t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(sv::GetStringArray(store, "u").at(1), "\xF0\x9F\x98\x80");
    // A length is stored in one byte, so 255 is the largest that fits.
    EXPECT_FALSE(sv::SetStringArray(store, "a", {std::string(256, 'x')})) << "longer than 255 units";
    EXPECT_EQ(store.GetString("a"), "AwIAAw==|abcde") << "a refused write stores nothing";
    EXPECT_TRUE(sv::GetStringArray(store, "absent").empty());
}

TEST(StoredValues, ALocalTimeIsPackedAsNegativeUtcTicksAndReadInTheCurrentZone) {
    const DateTime t{2026, 3, 14, 10, 0, 0, 0, 60};
    // The value is the UTC ticks minus 2^63: 09:00 UTC on this day is 639090756000000000 ticks of
    // 100 ns. The unset time is an exception and packs as "0".
    EXPECT_EQ(sv::PackDateTime(t), "-8584281280854775808");
    EXPECT_EQ(sv::PackDateTime(DateTime{}), "0");
    engine::FakeClock newYork(DateTime{2026, 3, 14, 0, 0, 0, 0, -240});
    const auto back = sv::UnpackDateTime("-8584281280854775808", newYork);
    ASSERT_TRUE(back);
    // 09:00 UTC is 05:00 at -240 minutes. The zone comes from the clock passed in, since the
    // number does not hold one.
    EXPECT_EQ(*back, (DateTime{2026, 3, 14, 5, 0, 0, 0, -240}));
    EXPECT_EQ(back->UtcTicks(), t.UtcTicks());
    EXPECT_EQ(sv::UnpackDateTime("0", newYork), DateTime{});
    for (const char* bad : {"", "12x", "--1", "99999999999999999999"}) EXPECT_FALSE(sv::UnpackDateTime(bad, newYork)) << bad;
}

TEST(StoredValues, Base64RoundTripsAndRefusesWhatItIsNot) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 250, 251, 252, 253};
    // Lengths 0 to 7 cover each remainder by 3, and so each amount of padding. The high bytes
    // bring in "+" and "/": all seven give AAEC+vv8/Q==.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(sv::Base64Decode(sv::Base64Encode(part)), part) << n;
    }
    EXPECT_EQ(sv::Base64Encode({'M', 'a', 'n'}), "TWFu");
    // In order: a length that is not a multiple of 4, padding before the end, a character outside
    // the alphabet and padding at the start.
    for (const char* bad : {"TWF", "TW=u", "T*Fu", "=WFu"}) EXPECT_FALSE(sv::Base64Decode(bad)) << bad;
}

}  // namespace
