// The upgrade tracks file: the shipped one reads, and each way a track can
// be wrong is refused with the file, the track, the step and the key named.
#include "game/tuning/UpgradeTracks.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/TempFolder.h"
#include "paths/BuildPaths.h"

using game::UpgradeTracks;
using testing_support::TempFolder;

namespace {

// The upgrade files are put together as JSON text from two small builders and then read by
// UpgradeTracks::Load. Track gives a regular track unless fallAt or flatRangeAt picks a step to
// spoil, and RangeTrackEndingAt varies only the final total. Each refused case spoils or omits a
// single track and keeps the other two regular, so the error can be pinned to that one.
std::string Track(int steps, bool range, int fallAt = -1, int flatRangeAt = -1) {
    std::string s = "[";
    for (int i = 0; i < steps; ++i) {
        // Prices run 10, 20, 30 and so on. With fallAt 4 the step at index 4 costs 1 after a 40,
        // which is the fall.
        const int price = i == fallAt ? 1 : 10 * (i + 1);
        s += std::string(i ? "," : "") + "{\"upgradePrice\":" + std::to_string(price);
        // Totals run 1, 2, 3 and so on. Writing i instead of i + 1 repeats the total before it:
        // flatRangeAt 3 gives 1, 2, 3, 3.
        if (range) s += ",\"upgradeRange\":" + std::to_string(i == flatRangeAt ? i : i + 1);
        s += "}";
    }
    return s + "]";
}

// Ten rising range steps, the last one `last`.
std::string RangeTrackEndingAt(const std::string& last) {
    std::string s = "[";
    // These nine steps have prices 0 to 8 and totals 1 to 9, so the closing price of 9 still
    // rises, and so does a closing total above 9.
    for (int i = 0; i < 9; ++i) s += "{\"upgradePrice\":" + std::to_string(i) + ",\"upgradeRange\":" + std::to_string(i + 1) + "},";
    // The text of `last` goes in without quotes, so 1e30 or 20.5 reaches the loader as a JSON
    // number.
    return s + "{\"upgradePrice\":9,\"upgradeRange\":" + last + "}]";
}

TEST(UpgradeTracks, TheShippedTracksHaveTenStepsEach) {
    UpgradeTracks t;
    std::string error;
    ASSERT_TRUE(UpgradeTracks::Load(std::string(build_paths::DataDir()) + "/upgrades.json", t, error)) << error;
    EXPECT_EQ(t.life.size(), 10u);
    EXPECT_EQ(t.range.size(), 10u);
    EXPECT_EQ(t.income.size(), 10u);
}

TEST(UpgradeTracks, BadTracksAreRefusedNamingWhereAndWhy) {
    struct Case {
        const char* name;
        std::string life, range, income;
        const char* expected;
    } cases[] = {
        {"nine steps", Track(9, false), Track(10, true), Track(10, false), "upgrades.json: life: expected 10 steps, found 9"},
        {"a price falls", Track(10, false), Track(10, true), Track(10, false, 4), "income[4].upgradePrice: below the step before it"},
        {"a range total stands still", Track(10, false), Track(10, true, -1, 3), Track(10, false),
         "range[3].upgradeRange: must be above the step before it"},
        {"no income track", Track(10, false), Track(10, true), "", "income"},
        {"a range total past the widest zone", Track(10, false), RangeTrackEndingAt("1e30"), Track(10, false),
         "upgrades.json: range[9].upgradeRange: 1e+30 is outside the allowed range [0, 20]"},
        {"a range total just past the widest zone", Track(10, false), RangeTrackEndingAt("20.5"), Track(10, false),
         "range[9].upgradeRange: 20.5 is outside the allowed range [0, 20]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::string text = "{\"life\":" + c.life + ",\"range\":" + c.range;
        // An empty string leaves the key out altogether, which tests a missing track and not one
        // with no steps.
        if (!c.income.empty()) text += ",\"income\":" + c.income;
        TempFolder::Write(dir / "upgrades.json", text + "}");
        UpgradeTracks t;
        std::string error;
        EXPECT_FALSE(UpgradeTracks::Load(dir / "upgrades.json", t, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The widest zone itself is a total a track may reach.
    TempFolder dir;
    // The totals end 9, 20. The upper limit is inclusive, while 20.5 was refused above.
    TempFolder::Write(dir / "upgrades.json", "{\"life\":" + Track(10, false) + ",\"range\":" + RangeTrackEndingAt("20") +
                                                 ",\"income\":" + Track(10, false) + "}");
    UpgradeTracks t;
    std::string error;
    EXPECT_TRUE(UpgradeTracks::Load(dir / "upgrades.json", t, error)) << error;
}

}  // namespace
