// The analytics wrapper: the first-run funnel, the first-run flag across
// runs, the switches, suffixes and failures of the first service.
#include "analytics/FirebaseAnalyticsEvents.h"

#include <gmock/gmock.h>

#include "fixtures/AnalyticsFixture.h"
#include "fixtures/TempFolder.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"

using analytics_test::AnalyticsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FirebaseAnalyticsEvents = AnalyticsFixture;

// The game's own calls for: play level 1 and win, play level 2 and lose,
// play level 2 again and win, then start level 3.
void PlayTheWorkedFunnel() {
    using E = AnalyticsFixture::Events;
    // In the first run this type sends two events per call, the numbered "ftu_step_N_" one and
    // then the plain one. Outside the first run it sends the plain one alone.
    const auto ftu = E::LogType::Regular_Or_Ftu;
    E::LogDependentEvent("lv_1_start", ftu, E::Suffix::none, true);
    E::LogDependentEvent("lv_1_finished_win", ftu, E::Suffix::none, false);
    E::LogDependentEvent("lv_2_start", ftu, E::Suffix::none, true);
    E::LogDependentEvent("lv_2_finished_lost", ftu, E::Suffix::none, false);
    E::LogDependentEvent("lv_2_start", ftu, E::Suffix::none, true);
    E::LogDependentEvent("lv_2_finished_win", ftu, E::Suffix::none, false);
    E::LogDependentEvent("lv_3_start", ftu, E::Suffix::none, true);
}

// One setting of the repeat switch and the exact order of events it must give for the same seven
// calls.
struct FunnelCase {
    bool canRepeatEvents;
    std::vector<std::string> sent;
    // googletest finds this through argument-dependent lookup and prints it in failure messages,
    // so a failing case shows its switch.
    friend void PrintTo(const FunnelCase& c, std::ostream* os) { *os << "canRepeatEvents " << c.canRepeatEvents; }
};

// AnalyticsFixture already brings in the googletest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base.
class WorkedFunnel : public AnalyticsFixture, public ::testing::WithParamInterface<FunnelCase> {};

// The second lv_2_start is the interesting call. By then steps 1 to 4 are used and the next is 5.
// Without repeats the replay and the win after it go out only as plain events; with repeats the
// replay goes back to 3 and the win takes 4. Either way lv_3_start gets step 5.
TEST_P(WorkedFunnel, SendsTheNumberedStepsOfTheFirstRun) {
    CreateEvents(GetParam().canRepeatEvents);
    PlayTheWorkedFunnel();
    EXPECT_EQ(first.events, GetParam().sent);
    // Both modes end with 6 as the next free step, because lv_3_start took 5 and moved the counter
    // on by one.
    EXPECT_EQ(Events::step, 6);
    EXPECT_EQ(Events::lastStep, 6);
    // Only the events logged with a last argument of true keep their step here, so the three
    // finished events are missing. The replayed lv_2_start keeps its first number, 3.
    EXPECT_EQ(Events::stepIndex, (std::map<std::string, std::int32_t, std::less<>>{
                                     {"lv_1_start", 1}, {"lv_2_start", 3}, {"lv_3_start", 5}}));
    // In the mode without repeats the replay had set the pause; lv_3_start, a new saving event,
    // lifted it.
    EXPECT_FALSE(Events::isLoggingPaused);
    EXPECT_THAT(engine::Debug::ErrorLines(), IsEmpty());
}

// The lambda names the two cases in the test list. Such names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FirebaseAnalyticsEvents, WorkedFunnel,
    ::testing::Values(
        // A replayed step pauses the funnel until the next new step-saving event.
        FunnelCase{false, {"ftu_step_1_lv_1_start", "lv_1_start", "ftu_step_2_lv_1_finished_win", "lv_1_finished_win",
                           "ftu_step_3_lv_2_start", "lv_2_start", "ftu_step_4_lv_2_finished_lost",
                           "lv_2_finished_lost", "lv_2_start", "lv_2_finished_win", "ftu_step_5_lv_3_start",
                           "lv_3_start"}},
        // The replay sends its step again and goes on counting from it.
        FunnelCase{true, {"ftu_step_1_lv_1_start", "lv_1_start", "ftu_step_2_lv_1_finished_win", "lv_1_finished_win",
                          "ftu_step_3_lv_2_start", "lv_2_start", "ftu_step_4_lv_2_finished_lost",
                          "lv_2_finished_lost", "ftu_step_3_lv_2_start", "lv_2_start",
                          "ftu_step_4_lv_2_finished_win", "lv_2_finished_win", "ftu_step_5_lv_3_start",
                          "lv_3_start"}}),
    [](const auto& info) { return info.param.canRepeatEvents ? "CanRepeat" : "NoRepeat"; });

// Three calls, one per log type: Regular_Or_Ftu is reduced to its plain event, FtuOnly sends
// nothing and RegularOnly goes out as usual.
TEST_F(FirebaseAnalyticsEvents, OutsideTheFirstRunSendsOnlyPlainEventsAndLeavesTheFunnel) {
    // The presence of the key decides here, not its value. A stored 0 still means an earlier run,
    // so creating the component turns it into 1 and the funnel stays off. The key must be set
    // before CreateEvents.
    engine.services().settings().SetInt("ZNRP_FTU", 0);  // an earlier run left the key
    CreateEvents();
    EXPECT_EQ(engine.services().settings().GetInt("ZNRP_FTU"), 1);
    Events::LogDependentEvent("lv_1_start", LogType::Regular_Or_Ftu, Suffix::none, true);
    Events::LogDependentEvent("tutorial_done", LogType::FtuOnly, Suffix::none, true);
    Events::LogDependentEvent("upgrade_range", LogType::RegularOnly, Suffix::none, false);
    EXPECT_THAT(first.events, ElementsAre("lv_1_start", "upgrade_range"));
    // The saving argument was true for two of the calls, yet outside the first run it neither
    // moves the counters nor stores a step.
    EXPECT_EQ(Events::step, 1);
    EXPECT_EQ(Events::lastStep, 1);
    EXPECT_THAT(Events::stepIndex, IsEmpty());
}

// A dropped event must not use up a step number, or the funnel would show a gap.
TEST_F(FirebaseAnalyticsEvents, DependentEventsWithoutANameOrWithTheSwitchOffSendNothing) {
    CreateEvents();
    Events::LogDependentEvent("lv_1_start", LogType::Regular_Or_Ftu, Suffix::none, true);
    // The empty name is judged before the suffix helps it: no bare "_click" is sent, although this
    // call asks for one.
    Events::LogDependentEvent("", LogType::Regular_Or_Ftu, Suffix::_click, true);
    Events::LogDependentEvent("", LogType::FtuOnly, Suffix::none, false);
    EXPECT_THAT(first.events, ElementsAre("ftu_step_1_lv_1_start", "lv_1_start"));
    EXPECT_EQ(Events::step, 2);
    EXPECT_EQ(Events::lastStep, 2);
    EXPECT_EQ(Events::stepIndex.size(), 1u);

    // The switch holds back dependent events only. The independent call below goes through while
    // it is still off.
    Events::CanInvokeEvents = false;
    Events::LogDependentEvent("lv_1_finished_win", LogType::Regular_Or_Ftu, Suffix::none, false);
    EXPECT_EQ(first.events.size(), 2u);
    EXPECT_EQ(Events::step, 2);
    // It gets step 2, which the dropped dependent call of the same name left unused.
    Events::LogIndependentEvent("lv_1_finished_win", LogType::Regular_Or_Ftu, Suffix::none, false);
    EXPECT_THAT(first.events, ElementsAre("ftu_step_1_lv_1_start", "lv_1_start", "ftu_step_2_lv_1_finished_win",
                                          "lv_1_finished_win"));
}

// Because help_open is not saved, its second call is not taken for a replay and gets a fresh
// number: 2, then 3.
TEST_F(FirebaseAnalyticsEvents, ANonSavingEventTakesTheCurrentStepWithoutKeepingIt) {
    CreateEvents();
    Events::LogDependentEvent("lv_1_start", LogType::Regular_Or_Ftu, Suffix::none, true);
    Events::LogDependentEvent("help_open", LogType::FtuOnly, Suffix::none, false);
    Events::LogDependentEvent("help_open", LogType::FtuOnly, Suffix::none, false);
    EXPECT_THAT(first.events, ElementsAre("ftu_step_1_lv_1_start", "lv_1_start", "ftu_step_2_help_open",
                                          "ftu_step_3_help_open"));
    EXPECT_FALSE(Events::stepIndex.contains("help_open"));
    // The next free step, one past the 3 just sent.
    EXPECT_EQ(Events::lastStep, 4);
}

// The two counters part here. After steps 1 and 2 both stand at 3; sending lv_1_start again reuses
// its saved 1 and sets step to 2, while lastStep keeps the furthest point, 3.
TEST_F(FirebaseAnalyticsEvents, ASavedEventSentAgainWithoutSavingReplaysItsStepUnpaused) {
    CreateEvents();
    Events::LogDependentEvent("lv_1_start", LogType::FtuOnly, Suffix::none, true);
    Events::LogDependentEvent("lv_1_finished_win", LogType::FtuOnly, Suffix::none, false);
    Events::LogDependentEvent("lv_1_start", LogType::FtuOnly, Suffix::none, false);
    EXPECT_THAT(first.events, ElementsAre("ftu_step_1_lv_1_start", "ftu_step_2_lv_1_finished_win",
                                          "ftu_step_1_lv_1_start"));
    // Only a replay that asks for saving can pause the funnel; this one passes false.
    EXPECT_FALSE(Events::isLoggingPaused);
    EXPECT_EQ(Events::step, 2);
    EXPECT_EQ(Events::lastStep, 3);
}

// Steps are saved under name plus suffix, so banner_imp and banner_click are two separate steps, 1
// and 2.
TEST_F(FirebaseAnalyticsEvents, TheSuffixIsPartOfTheNameAndOfTheSavedStep) {
    CreateEvents();
    Events::LogDependentEvent("banner", LogType::FtuOnly, Suffix::_imp, true);
    Events::LogDependentEvent("banner", LogType::Regular_Or_Ftu, Suffix::_click, true);
    Events::LogDependentEvent("banner", LogType::RegularOnly, Suffix::none, true);
    EXPECT_THAT(first.events, ElementsAre("ftu_step_1_banner_imp", "ftu_step_2_banner_click", "banner_click", "banner"));
    EXPECT_TRUE(Events::stepIndex.contains("banner_imp"));
    // The plain "banner" was logged with saving on, but a RegularOnly event takes no part in the
    // funnel and so stores no step.
    EXPECT_FALSE(Events::stepIndex.contains("banner"));
}

// One refused event name, with what still reaches the service and where the step counter must
// stand afterwards.
struct FailureCase {
    const char* failOnly;   // the service refuses only this event
    std::vector<std::string> sent;
    std::int32_t stepAfter;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << "failing " << c.failOnly; }
};

class FailingService : public AnalyticsFixture, public ::testing::WithParamInterface<FailureCase> {};

// A failure of the service must not reach the caller: it ends up as one entry in the error log,
// and the next event is sent normally.
TEST_P(FailingService, WritesTheEventAndTheFailureToTheErrorLogAndGoesOn) {
    CreateEvents();
    // The text of the refusal and the event it applies to are both set before the call, which
    // tries the funnel event first and the plain one second.
    first.failWith = "disk on fire";
    first.failOnly = GetParam().failOnly;
    Events::LogDependentEvent("lv_1_start", LogType::Regular_Or_Ftu, Suffix::none, true);
    // The entry gives the name the game passed in, without the step prefix, even when the numbered
    // event was the one refused.
    EXPECT_THAT(engine::Debug::ErrorLines(), ElementsAre("Firebase event: lv_1_start\ndisk on fire"));
    EXPECT_EQ(first.events, GetParam().sent);
    EXPECT_EQ(Events::step, GetParam().stepAfter);

    // With the text cleared the service accepts events again.
    first.failWith.clear();
    Events::LogDependentEvent("lv_1_finished_win", LogType::Regular_Or_Ftu, Suffix::none, false);
    // Only the last event is compared, since the funnel event before it has a different number in
    // each case: 1 if the first step was never counted, otherwise 2.
    EXPECT_EQ(first.events.back(), "lv_1_finished_win");
    EXPECT_EQ(engine::Debug::ErrorLines().size(), 1u);
}

// The name is turned into a std::string because failOnly is a plain char pointer, which has no
// starts_with.
INSTANTIATE_TEST_SUITE_P(
    FirebaseAnalyticsEvents, FailingService,
    ::testing::Values(
        // A failed funnel event stops the call: no plain event, the step not counted.
        FailureCase{"ftu_step_1_lv_1_start", {}, 1},
        FailureCase{"lv_1_start", {"ftu_step_1_lv_1_start"}, 2}),
    [](const auto& info) { return std::string(info.param.failOnly).starts_with("ftu") ? "FunnelEvent" : "PlainEvent"; });

// The first component stays the shared instance, and a later one gives way together with the
// object it sits on.
TEST_F(FirebaseAnalyticsEvents, ASecondComponentDestroysItsOwnObject) {
    auto& kept = CreateEvents();
    auto* extra = engine.CreateGameObject("Duplicate");
    extra->AddComponent<Events>();
    // The mark is already there when AddComponent returns, before a frame has run.
    EXPECT_TRUE(extra->destroyed());
    EXPECT_EQ(Events::Instance.get(), &kept);
    // One frame lets the engine remove the marked object. Instance is checked again afterwards,
    // because the duplicate's removal must not clear or replace it.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Events::Instance.get(), &kept);
    EXPECT_EQ(engine.Find("Duplicate"), nullptr);
}

// CreateEvents is left out on purpose: the call must be harmless, using no step and writing no
// error.
TEST_F(FirebaseAnalyticsEvents, WithoutALiveComponentEventsAreDropped) {
    Events::LogDependentEvent("lv_1_start", LogType::Regular_Or_Ftu, Suffix::none, true);
    EXPECT_THAT(first.events, IsEmpty());
    EXPECT_THAT(Events::stepIndex, IsEmpty());
    EXPECT_THAT(engine::Debug::ErrorLines(), IsEmpty());
}

// Two runs of the game on one device: two engines, one data folder, the class-wide state reset between.
class FirstRunFlag : public ::testing::TestWithParam<bool> {
protected:
    // The counters and the saved steps belong to the class, not to an engine, so leftovers of an
    // earlier test would change the numbers here.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        AnalyticsFixture::Events::ResetForTests();
    }
    void TearDown() override {
        AnalyticsFixture::Events::ResetForTests();
        engine::Debug::SetEcho(true);
    }
    // Runs the game once: starts level 1, quits when asked. Returns the events sent and the flag stored.
    std::pair<std::vector<std::string>, int> Run(bool quit) {
        using E = AnalyticsFixture::Events;
        // The engine lives for this call only, so what the next run knows of this one must come
        // from the data folder.
        engine::Engine e;
        // The folder is set before the component is added, because the component reads and writes
        // the first-run flag as it is created.
        e.services().dataPath = folder.path();
        auto& rec = engine::Services::Install<engine::analytics::FirstAnalyticsRecorder>(e.services().firstAnalytics);
        e.CreateGameObject("FirebaseAnalytics")->AddComponent<E>();
        // The default of -1 tells a missing key from a stored 0.
        const int storedAtStart = e.services().settings().GetInt("ZNRP_FTU", -1);
        E::LogDependentEvent("lv_1_start", E::LogType::Regular_Or_Ftu, E::Suffix::none, true);
        if (quit) e.services().application.Quit();
        // A copy, because the recorder belongs to the engine that ends with this function.
        auto sent = rec.events;
        E::ResetForTests();
        return {sent, storedAtStart};
    }
    // Reads through fresh services, so it sees what was stored in the folder and not a value held
    // in a run's memory.
    int StoredFlag() {
        engine::Services s;
        s.dataPath = folder.path();
        return s.settings().GetInt("ZNRP_FTU", -1);
    }
    // One folder per test, shared by both runs, which stands for the device.
    testing_support::TempFolder folder;
};

// The stored flag goes 0 then 1 when the first run quits, and stays 0 when it ends without
// quitting. The second run must skip the funnel in both cases, as it finds the key already there.
TEST_P(FirstRunFlag, OnlyTheFirstRunOnADeviceRecordsTheFunnel) {
    const bool quit = GetParam();
    auto [firstRun, storedInFirstRun] = Run(quit);
    EXPECT_THAT(firstRun, ElementsAre("ftu_step_1_lv_1_start", "lv_1_start"));
    EXPECT_EQ(storedInFirstRun, 0);
    EXPECT_EQ(StoredFlag(), quit ? 1 : 0) << "quitting writes the first run as done";

    auto [secondRun, storedInSecondRun] = Run(false);
    EXPECT_THAT(secondRun, ElementsAre("lv_1_start"));
    // If the first run did not quit, it is the start of the second run that changes the 0 to 1.
    EXPECT_EQ(storedInSecondRun, 1);
    EXPECT_EQ(StoredFlag(), 1);
}

INSTANTIATE_TEST_SUITE_P(FirebaseAnalyticsEvents, FirstRunFlag, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "QuitAtTheEnd" : "EndedWithoutQuit"; });

// The stored number is the reverse of the bool: "first time" true is written as 0 and false as 1.
TEST(FirebaseAnalyticsEventsFlag, ReadsZeroOrAbsentAsFirstRunAndWritesTrueAsZero) {
    engine::MemorySettingsStore store;
    using E = AnalyticsFixture::Events;
    EXPECT_TRUE(E::IsGameFirstTimeOpened(store));
    E::SetIsGameFirstTimeOpened(store, false);
    EXPECT_EQ(store.GetInt("ZNRP_FTU", -1), 1);
    EXPECT_FALSE(E::IsGameFirstTimeOpened(store));
    E::SetIsGameFirstTimeOpened(store, true);
    EXPECT_EQ(store.GetInt("ZNRP_FTU", -1), 0);
    EXPECT_TRUE(E::IsGameFirstTimeOpened(store));
    // The setter writes just 0 or 1; this value shows that a number other than those reads as "not
    // the first run".
    store.SetInt("ZNRP_FTU", 7);
    EXPECT_FALSE(E::IsGameFirstTimeOpened(store));
}

}  // namespace
