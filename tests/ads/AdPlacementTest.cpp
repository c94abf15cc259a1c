// Placement limits on a test clock, the crediting of a show, the next
// available time and the stored history (exact strings, a restart, a change
// of time zone, a corrupt entry).
#include <gtest/gtest.h>

#include <limits>

#include "ads/StoredValues.h"
#include "fixtures/AdsFixture.h"
#include "platform/FakeFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/Log.h"

namespace ads_test {
namespace {

using engine::DateTime;

// Runs ad placements against a clock the tests set by hand, checking which limits let a show
// through and what a show leaves behind. Placement(id, limits) builds one over the store,
// ShowAdConditionOk(peek) walks its limits, and DidShowAd credits a show at the clock's time and
// writes the history under keys that start with the id. A second placement built with the same id
// loads that history, which stands for a restart. So the clock has to be set before a show or a
// check, and stored text before the placement is built.
struct AdPlacementTest : AdsFixture {
    // One fixed day at a UTC offset of 60 minutes: At(10, 0, 0) is 09:00:00 UTC.
    DateTime At(int h, int m, int s) const { return DateTime{2026, 3, 14, h, m, s, 0, 60}; }
    // A credited show at local time h:m:s.
    void ShowAt(QV_AdMob_AdPlacement& p, int h, int m, int s) {
        // The clock stays at the show's time afterwards, so a check that follows directly runs
        // zero seconds after the show.
        clock.Set(At(h, m, s));
        p.DidShowAd();
    }
};

// n shows in t seconds. The fourth field belongs to the level frame and stays 0 in the other
// makers.
Limit TimeFrame(int n, int t) { return {LimitType::MaxNumberInTimeFrame, n, t, 0}; }
Limit Sequence(int n, int t) { return {LimitType::MaxNumberInTimeFrameSequence, n, t, 0}; }
Limit LevelFrame(int every) { return {LimitType::MaxNumberInLevelFrame, 0, 0, every}; }
Limit Manual(int n) { return {LimitType::MaxNumberManualActivation, n, 0, 0}; }

// With no limits the two modes differ: "all must pass" holds over an empty list, "one suffices"
// does not. The mixed cases put the deciding limit last, so both limits have to be looked at.
TEST_F(AdPlacementTest, AllMustPassAndOneSufficesCombineTheLimitsInOrder) {
    // Manual(1) fails until armed; TimeFrame(1, 60) passes on a fresh placement.
    struct Case {
        const char* name;
        std::vector<Limit> limits;
        bool allMustPass;
        bool expected;
    } cases[] = {
        {"no limits, all must pass", {}, true, true},
        {"no limits, one suffices", {}, false, false},
        {"all pass", {TimeFrame(1, 60), TimeFrame(2, 60)}, true, true},
        {"one fails, all must pass", {TimeFrame(1, 60), Manual(1)}, true, false},
        {"one passes, one suffices", {Manual(1), TimeFrame(1, 60)}, false, true},
        {"none passes, one suffices", {Manual(1), Manual(2)}, false, false},
    };
    for (const Case& c : cases) {
        // The case name is also the storage id, so no case reads another's history.
        auto p = Placement(c.name, c.limits);
        p->allLimitsMustBeOk = c.allMustPass;
        EXPECT_EQ(p->ShowAdConditionOk(false), c.expected) << c.name;
    }
    // With no limits this placement would pass, as the first case shows, so the refusal can only
    // come from isEnabled. It applies to a peek as well.
    auto off = Placement("off");
    off->isEnabled = false;
    EXPECT_FALSE(off->ShowAdConditionOk(true));
    EXPECT_TRUE(engine::Debug::Contains("ad location disabled"));
}

TEST_F(AdPlacementTest, AStopAtTheFirstDecidingLimitLeavesTheLaterOnesUncounted) {
    auto p = Placement("stop", {Manual(1), LevelFrame(3)});
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    EXPECT_EQ(p->numOfLevelsShown, 0) << "the failing first limit ends the walk";
    // Same limits, swapped, with one sufficing: a failure no longer decides, so the walk goes on
    // from the level frame to the manual limit.
    auto q = Placement("first", {LevelFrame(3), Manual(1)});
    q->allLimitsMustBeOk = false;
    q->ManualLimitReset();
    EXPECT_TRUE(q->ShowAdConditionOk(false));  // level frame counts 1 of 3 and fails; manual passes
    EXPECT_EQ(q->numOfLevelsShown, 1);
}

TEST_F(AdPlacementTest, TwoShowsInSixtySecondsHoldTheNextUntilAMinuteAfterTheFirst) {
    auto p = Placement("frame", {TimeFrame(2, 60)});
    // With no show on record, the next available time is simply now.
    EXPECT_EQ(p->GetNextAvailableTime(), clock.Now());
    ShowAt(*p, 10, 0, 0);
    EXPECT_TRUE(p->ShowAdConditionOk(false)) << "one show of two";
    ShowAt(*p, 10, 0, 30);
    // The shows are 45 s and 15 s old, so both count against the two allowed. The next slot opens
    // 60 s after the older one, at 10:01:00.
    clock.Set(At(10, 0, 45));
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    EXPECT_EQ(p->GetNextAvailableTime(), At(10, 1, 0));
    clock.Set(At(10, 1, 0));
    EXPECT_FALSE(p->ShowAdConditionOk(true)) << "exactly T seconds is not more than T";
    // The smallest step past 60 s frees the first show's slot. The show at 10:00:30 still counts,
    // but it is only one of two.
    clock.Set(DateTime{2026, 3, 14, 10, 1, 0, 1, 60});
    EXPECT_TRUE(p->ShowAdConditionOk(true));
    EXPECT_EQ(p->GetNextAvailableTime(), clock.Now());
    // A clock put back holds the limit longer.
    clock.Set(At(9, 59, 0));
    // The first show now lies 60 s ahead, so its age is -60 s, which is not more than 60.
    EXPECT_FALSE(p->ShowAdConditionOk(true));
}

// Unlike the sliding time frame, this window has a fixed start: the whole count is dropped at once
// when it runs out, not show by show.
TEST_F(AdPlacementTest, ASequenceWindowOpensAtItsFirstShowAndResetsOnceOver) {
    auto p = Placement("seq", {Sequence(3, 600)});
    clock.Set(At(10, 0, 0));
    // Never shown: the zero window start is long past, so the first check resets it.
    EXPECT_TRUE(p->ShowAdConditionOk(false));
    // The reset only raises this flag. The window start is stamped by the next credited show, not
    // by the check.
    EXPECT_TRUE(p->canSaveFirstTimeShown);
    p->DidShowAd();
    EXPECT_EQ(p->firstTimeShown, At(10, 0, 0));
    // Shows two and three, at 10:01:40 and 10:03:20, fill the window of three.
    for (int s : {100, 200}) {
        clock.Set(At(10, 0, 0).AddSeconds(s));
        ASSERT_TRUE(p->ShowAdConditionOk(false));
        p->DidShowAd();
    }
    EXPECT_EQ(p->firstTimeShown, At(10, 0, 0)) << "later shows in the window keep its start";
    clock.Set(At(10, 5, 0));
    EXPECT_FALSE(p->ShowAdConditionOk(false)) << "a fourth inside 600 s";
    // The window start plus 600 s, whatever the time of the latest show.
    EXPECT_EQ(p->GetNextAvailableTime(), At(10, 10, 0));
    clock.Set(At(10, 10, 1));
    EXPECT_TRUE(p->ShowAdConditionOk(true)) << "a peek resets an expired window too";
    // Read before the next DidShowAd, so the zero comes from the peek at 601 s and not from the
    // show.
    EXPECT_EQ(p->timeLimitShownInSequence, 0);
    p->DidShowAd();
    EXPECT_EQ(p->firstTimeShown, At(10, 10, 1));
    EXPECT_EQ(p->timeLimitShownInSequence, 1);
}

// A non-peeking check adds one to numOfLevelsShown before it judges: counts 1 and 2 fail, 3
// passes. A credited show sets the count back to 0.
TEST_F(AdPlacementTest, ALevelFrameCountsEveryNonPeekingCheckSinceTheLastShow) {
    auto p = Placement("levels", {LevelFrame(3)});
    p->DidShowAd();
    EXPECT_TRUE(p->ShowAdConditionOk(true)) << "a peek right after a show sees 0";
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    EXPECT_TRUE(p->ShowAdConditionOk(false));
    // Three and not four: the peek above left the count alone.
    EXPECT_EQ(p->numOfLevelsShown, 3);
    p->DidShowAd();
    EXPECT_EQ(p->numOfLevelsShown, 0);
}

TEST_F(AdPlacementTest, ManualActivationFailsUntilArmedThenAllowsNShowsInThisRun) {
    auto p = Placement("manual", {Manual(2)});
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    // Arms the limit. Until this call it fails whatever its n is.
    p->ManualLimitReset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(p->ShowAdConditionOk(false)) << i;
        p->DidShowAd();
    }
    EXPECT_FALSE(p->ShowAdConditionOk(false));
    // The same id loads the two impressions, but the armed state is not part of the stored
    // history, so a restart has to arm the limit again.
    auto restarted = Placement("manual", {Manual(2)});
    EXPECT_EQ(restarted->numOfAdImpressions, 2);
    EXPECT_FALSE(restarted->ShowAdConditionOk(false)) << "not armed in the new run";
}

TEST_F(AdPlacementTest, ASetupWithNoImpressionsPassesAndSaysSo) {
    // Both limits allow 0 shows. The check runs at the very second of a show, inside both windows,
    // so a count of 0 is treated as no limit instead of a full block.
    auto p = Placement("bad", {TimeFrame(0, 60), Sequence(0, 60)});
    ShowAt(*p, 10, 0, 0);
    EXPECT_TRUE(p->ShowAdConditionOk(false));
    EXPECT_TRUE(engine::Debug::Contains("nije dobro podesen"));
}

TEST_F(AdPlacementTest, ACreditedShowStoresTheHistoryInTheExactFormats) {
    int closed = 0;
    // DidShowAd raises this static event itself, once for each credited show, with no real ad
    // having to open or close.
    QV_AdMob_AdPlacement::onAdClosed.Subscribe([&] { ++closed; });
    auto p = Placement("lc", {TimeFrame(2, 60)});
    ShowAt(*p, 10, 0, 0);
    ShowAt(*p, 10, 0, 30);
    EXPECT_EQ(closed, 2);
    // 10:00:00 and 10:00:30 at +01:00 are 09:00:00 and 09:00:30 UTC; the
    // window start was never stamped (no sequence limit), so it is "0".
    EXPECT_EQ(store.GetString("lc_times"), "AxQUAQ==|-8584281280854775808-85842812805547758080");
    // The counts are 64-bit values kept as two ints. 2 fits in the low half, so the high half is
    // 0.
    EXPECT_EQ(store.GetInt("lc_impressions_lowBits"), 2);
    EXPECT_EQ(store.GetInt("lc_impressions_highBits"), 0);
    EXPECT_EQ(store.GetInt("lc_shownAmount_lowBits"), 2);

    // Another run in another zone: the same instants, shown in the new zone.
    clock.Set(DateTime{2026, 3, 14, 4, 0, 0, 0, -300});
    auto again = Placement("lc", {TimeFrame(2, 60)});
    ASSERT_TRUE(again->timesWhenShown);
    ASSERT_EQ(again->timesWhenShown->size(), 2u);
    // 04:00 at -05:00 is 09:00 UTC, the same instant as the 10:00 show at +01:00.
    EXPECT_EQ((*again->timesWhenShown)[0], (DateTime{2026, 3, 14, 4, 0, 0, 0, -300}));
    EXPECT_EQ((*again->timesWhenShown)[1].UtcTicks(), At(10, 0, 30).UtcTicks());
    EXPECT_EQ(again->firstTimeShown, DateTime{});
    EXPECT_EQ(again->numOfAdImpressions, 2);
    // Loaded from the shownAmount key. It counts shows even though this placement has no sequence
    // limit.
    EXPECT_EQ(again->timeLimitShownInSequence, 2);
}

// Saving writes the full list, and the cut to kTimesKept happens on loading. A limit above twelve
// therefore cannot be full right after a restart.
TEST_F(AdPlacementTest, ARestartKeepsTheTwelveNewestTimesSoALargerLimitPassesUntilFilledAgain) {
    auto p = Placement("many", {TimeFrame(13, 3600)});
    // Shows at 10:00 through 10:12, one a minute.
    for (int i = 0; i < 13; ++i) ShowAt(*p, 10, i, 0);
    clock.Set(At(10, 20, 0));
    EXPECT_FALSE(p->ShowAdConditionOk(false)) << "13 shows within the hour";
    EXPECT_EQ(Qorvell::AdsSystem::Core::StoredValues::GetStringArray(store, "many_times").size(), 14u) << "all 13 and the window start are written";

    auto restarted = Placement("many", {TimeFrame(13, 3600)});
    ASSERT_EQ(restarted->timesWhenShown->size(), QV_AdMob_AdPlacement::kTimesKept);
    EXPECT_EQ(restarted->timesWhenShown->front(), At(10, 1, 0)) << "the oldest is dropped";
    // Twelve remembered shows against a limit of 13 leave one slot. The show credited next, at
    // 10:20, fills it, as 10:01 is still within the hour.
    EXPECT_TRUE(restarted->ShowAdConditionOk(false));
    restarted->DidShowAd();
    EXPECT_FALSE(restarted->ShowAdConditionOk(false));
}

TEST_F(AdPlacementTest, ACorruptTimesEntryReadsAsAnEmptyHistory) {
    const char* corrupt[] = {
        "no bar at all", "AxQ|-1",             // "|" at index 3 or lower
        "BBQ=|12345678901234567890",           // first byte is not the tag 3
        "AxQUAQ==|-8584281280854775808",       // lengths run past the end
        "AxQ=|abcdefghijklmnopqrst",           // an element that is not a number
        "A$QUAQ==|1",                          // not Base64
    };
    for (const char* text : corrupt) {
        // The text has to be in the store first, because the placement reads its history while it
        // is built.
        store.SetString("c_times", text);
        auto p = Placement("c", {TimeFrame(1, 60)});
        // A failed read gives an empty list, not a missing one, and keeps no elements parsed
        // before the fault.
        ASSERT_TRUE(p->timesWhenShown) << text;
        EXPECT_TRUE(p->timesWhenShown->empty()) << text;
        EXPECT_EQ(p->firstTimeShown, DateTime{}) << text;
        EXPECT_TRUE(p->ShowAdConditionOk(false)) << text;
    }
}

TEST_F(AdPlacementTest, ACreditedShowIsOneWriteOfTheSettingsFileSoAKillFindsTheWholeHistoryOrNone) {
    // A kill after the first k writes of the show: what the file then holds
    // is the history a restart reads.
    auto files = std::make_shared<engine::FakeFiles>();
    files->folders.insert("/data");
    const std::string path = "/data/settings.json";
    {
        // The store is swapped before the placement is built, so both the load and the save go
        // through the file.
        engine.services().SetSettings(std::make_unique<engine::FileSettingsStore>(files, path));
        auto p = Placement("kill", {TimeFrame(3, 600)});
        ShowAt(*p, 10, 0, 0);
    }
    // The file after one full show is the common starting point of each kill below.
    const std::string oneShow = files->files.at(path);
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        auto disk = std::make_shared<engine::FakeFiles>();
        disk->folders.insert("/data");
        disk->files[path] = oneShow;
        disk->failWritesAfter = k;  // the kill: the k-th write is the last to land
        engine.services().SetSettings(std::make_unique<engine::FileSettingsStore>(disk, path));
        auto p = Placement("kill", {TimeFrame(3, 600)});
        ShowAt(*p, 10, 0, 30);
        EXPECT_LE(disk->writes.size(), 1u) << "one credited show, one write";

        // Lifts the simulated failure. The new store then reads what reached the disk, not what
        // the old one held in memory.
        disk->failWritesAfter = -1;
        engine::Debug::Clear();
        const engine::FileSettingsStore reread(disk, path);
        const int impressions = static_cast<int>(Qorvell::AdsSystem::Core::StoredValues::GetLong(reread, "kill_impressions"));
        const int shown = static_cast<int>(Qorvell::AdsSystem::Core::StoredValues::GetLong(reread, "kill_shownAmount"));
        const auto times = Qorvell::AdsSystem::Core::StoredValues::GetStringArray(reread, "kill_times");
        // Only k = 0 loses the second show. From k = 1 on, its single write has landed with both
        // counters and the times together. A show split over several writes would leave mixed
        // numbers at some k.
        const int n = k == 0 ? 1 : 2;
        EXPECT_EQ(impressions, n);
        EXPECT_EQ(shown, n);
        EXPECT_EQ(times.size(), static_cast<std::size_t>(n + 1)) << "the shown times and the window start";
    }
}

TEST_F(AdPlacementTest, ShowCountersAtTheLargestIntStayThereAndStoredCountsBeyondItAreHeldToIt) {
    using Qorvell::AdsSystem::Core::StoredValues::GetLong;
    using Qorvell::AdsSystem::Core::StoredValues::SetLong;
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    SetLong(store, "full_impressions", max);
    SetLong(store, "full_shownAmount", max);
    auto p = Placement("full", {Sequence(2, 60)});
    ASSERT_EQ(p->numOfAdImpressions, max);
    // Adding one to 2147483647 would overflow a signed int, so the counters have to stop there.
    p->DidShowAd();
    EXPECT_EQ(p->numOfAdImpressions, max);
    EXPECT_EQ(p->timeLimitShownInSequence, max);
    EXPECT_EQ(GetLong(store, "full_impressions"), max);
    EXPECT_EQ(GetLong(store, "full_shownAmount"), max);

    // Longs a 32-bit count cannot hold load as the nearest count it can.
    SetLong(store, "big_impressions", std::int64_t{1} << 40);
    // A negative count is raised to 0, just as 2^40 above is lowered to the largest int.
    SetLong(store, "big_shownAmount", -7);
    auto q = Placement("big");
    EXPECT_EQ(q->numOfAdImpressions, max);
    EXPECT_EQ(q->timeLimitShownInSequence, 0);
}

TEST_F(AdPlacementTest, WithoutAUnitAPlacementNeitherShowsNorHidesNorMatches) {
    auto p = Placement("none");
    EXPECT_FALSE(p->TryAndShowAd());
    // Nothing is returned to check. The call only has to come back with no unit attached.
    p->HideBanner();
    EXPECT_FALSE(p->IsAdTypeMatching(AdType::Banner));
    EXPECT_TRUE(engine::Debug::Contains("No Ad Units"));
}

}  // namespace
}  // namespace ads_test
