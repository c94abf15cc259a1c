// Interstitial spacing per location and its JSON overwrite.
#include <gtest/gtest.h>

#include "ads/QV_AdMob_InterstitialSettings.h"
#include "platform/Log.h"

namespace {

using Settings = Qorvell::AdsSystem::Core::QV_AdMob_InterstitialSettings;
using Loc = Settings::InterstitialLocation;

// Checks the minimum gap between interstitials and the loading of its settings from JSON. The
// settings read the time through a pointer, so SetUp must connect the fixture's own time object
// before a test asks for availability. Tests then move unscaledTime by hand. Echo is off during a
// test because some of them cause errors on purpose, and TearDown turns it back on for whatever
// runs next.
struct InterstitialSettingsTest : ::testing::Test {
    engine::Time time;
    Settings s;
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        s.time = &time;
    }
    void TearDown() override { engine::Debug::SetEcho(true); }
};

TEST_F(InterstitialSettingsTest, AGapIsKeptPerLocationOrByTheAllEntry) {
    EXPECT_TRUE(s.IsInterstitialAvailable(Loc::GameOver)) << "no entries";
    // An entry is the location, the gap in seconds and the time of the last show. The -1000 puts
    // that show far enough back for the gap to be over at the start.
    s.locations = {{Loc::All, 60, -1000}, {Loc::GameOver, 30, -1000}};
    time.unscaledTime = 100;
    s.InterstitialShown(Loc::GameOver);
    EXPECT_FALSE(s.IsInterstitialAvailable(Loc::GameOver));
    time.unscaledTime = 130;
    EXPECT_FALSE(s.IsInterstitialAvailable(Loc::GameOver)) << "exactly the limit is still too soon";
    // 130.5 - 100 is 30.5 s, which is more than the limit of 30.
    time.unscaledTime = 130.5;
    EXPECT_TRUE(s.IsInterstitialAvailable(Loc::GameOver));
    s.isLimitForAllActive = true;
    s.InterstitialShown(Loc::GameOver);
    // With the flag on, the All entry decides: 130.5 - (-1000) is 1130.5 s, well over its 60.
    EXPECT_TRUE(s.IsInterstitialAvailable(Loc::GameOver)) << "judged by All, which was never stamped";
    EXPECT_EQ(s.locations[0].realTimeOfShown, -1000);
    s.InterstitialShown(Loc::SessionStart);  // no entry: nothing, not All either
    EXPECT_EQ(s.locations[0].realTimeOfShown, -1000);
    EXPECT_EQ(Settings::GetEventNameForLocation(Loc::SessionStart), "game_open");
    EXPECT_EQ(Settings::GetEventNameForLocation(static_cast<Loc>(3)), "unknown");
}

TEST_F(InterstitialSettingsTest, JsonOverwritesTheFieldsItNamesAndABadTextChangesNothing) {
    s.locations = {{Loc::All, 60, -1000}};
    s.LoadFromJson(R"({"locations":[{"location":2,"secondsLimit":5}]})");
    EXPECT_FALSE(s.isLimitForAllActive);
    // The list is replaced as a whole and not merged: the All entry is gone, and only the one from
    // the text remains.
    ASSERT_EQ(s.locations.size(), 1u);
    EXPECT_EQ(s.locations[0].location, Loc::GameOver);
    EXPECT_EQ(s.locations[0].secondsLimit, 5);
    EXPECT_EQ(s.locations[0].realTimeOfShown, -1000) << "an omitted key takes the record's initial value";
    s.LoadFromJson(R"({"isLimitForAllActive":true})");
    EXPECT_TRUE(s.isLimitForAllActive);
    EXPECT_EQ(s.locations.size(), 1u);

    for (const char* bad : {"{\"locations\":[", "[1,2]", R"({"isLimitForAllActive":true,"locations":[{"location":"x"}]})",
                            R"({"isLimitForAllActive":1})"}) {
        // Cleared in each round, so the single error line counted below belongs to this text.
        engine::Debug::Clear();
        s.LoadFromJson(bad);
        EXPECT_EQ(engine::Debug::ErrorLines().size(), 1u) << bad;
        EXPECT_TRUE(s.isLimitForAllActive) << bad;
        ASSERT_EQ(s.locations.size(), 1u) << bad;
        EXPECT_EQ(s.locations[0].secondsLimit, 5) << bad;
    }
}

}  // namespace
