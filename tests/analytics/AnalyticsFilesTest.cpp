// The funnel and the level reports through the shipped file sinks: the exact
// lines of analytics/first_service.jsonl and second_service.jsonl.
#include <gtest/gtest.h>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fixtures/TempFolder.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

using QV::Analytics::LevelAnalytics;
using QV::Analytics::LevelResult;
using Events = QV::FirebaseAnalytics::FirebaseAnalyticsEvents;

// Plays a short session of three level starts and finishes and compares the two analytics files
// with the expected text. The funnel events go to the first file through LogDependentEvent, and
// the level reports go to the second through LevelAnalytics. Both take their time from a fake
// clock that moves 1.5 s after each step. The wrapper keeps class-wide state, so it is reset at
// the start and again at the end.
TEST(AnalyticsFiles, HoldOneLinePerEventWithTheClocksLocalTime) {
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
    Events::ResetForTests();
    testing_support::TempFolder tmp;
    {
        // The engine lives in its own block, so it has quit and been destroyed before the files
        // are read.
        engine::Engine e;
        // Set before the first event, so the files land in the temporary folder.
        e.services().dataPath = tmp.path();
        auto& clock = engine::Services::Install<engine::FakeClock>(
            e.services().clock, engine::DateTime{2026, 3, 14, 9, 26, 53, 0, 60});
        e.CreateGameObject("FirebaseAnalytics")->AddComponent<Events>();

        const auto ftu = Events::LogType::Regular_Or_Ftu;
        // Both services are told before the clock moves, so a step carries the same time in both
        // files.
        auto start = [&](int n) {
            Events::LogDependentEvent("lv_" + std::to_string(n) + "_start", ftu, Events::Suffix::none, true);
            LevelAnalytics::ReportLevelStart(e, n);
            clock.Advance(1.5);
        };
        // The services name a loss differently, "lost" in the first and "lose" in the second, so
        // the two results are passed separately.
        auto finish = [&](int n, const char* first, LevelResult second) {
            Events::LogDependentEvent("lv_" + std::to_string(n) + "_finished_" + first, ftu, Events::Suffix::none,
                                      false);
            LevelAnalytics::ReportLevelFinish(e, n, second);
            clock.Advance(1.5);
        };
        start(1);
        finish(1, "win", LevelResult::win);
        start(2);
        finish(2, "lost", LevelResult::lose);
        // Level 2 starts a second time. The expected text has its plain lv_2_start again but no
        // further ftu_step line: a funnel step is written once, and the numbering stays at 4.
        start(2);
        // Called directly and not through finish, so the first file gets no line for it. Five
        // steps of 1.5 s put it at 09:27:00.500.
        LevelAnalytics::ReportLevelFinish(e, 2, LevelResult::game_closed);
        e.services().application.Quit();
    }
    // The whole file is compared, including the order of the lines and the line break after the
    // last one. The numbered funnel line comes before the plain one.
    EXPECT_EQ(testing_support::TempFolder::Read(tmp / "analytics/first_service.jsonl"),
              R"({"time":"2026-03-14T09:26:53.000+01:00","event":"ftu_step_1_lv_1_start"}
{"time":"2026-03-14T09:26:53.000+01:00","event":"lv_1_start"}
{"time":"2026-03-14T09:26:54.500+01:00","event":"ftu_step_2_lv_1_finished_win"}
{"time":"2026-03-14T09:26:54.500+01:00","event":"lv_1_finished_win"}
{"time":"2026-03-14T09:26:56.000+01:00","event":"ftu_step_3_lv_2_start"}
{"time":"2026-03-14T09:26:56.000+01:00","event":"lv_2_start"}
{"time":"2026-03-14T09:26:57.500+01:00","event":"ftu_step_4_lv_2_finished_lost"}
{"time":"2026-03-14T09:26:57.500+01:00","event":"lv_2_finished_lost"}
{"time":"2026-03-14T09:26:59.000+01:00","event":"lv_2_start"}
)");
    // The json field is a string that itself contains JSON, hence the escaped quotes. The space
    // after the comma is part of the expected text.
    EXPECT_EQ(testing_support::TempFolder::Read(tmp / "analytics/second_service.jsonl"),
              R"({"time":"2026-03-14T09:26:53.000+01:00","event":"level_start","json":"{\"level_number\":\"1\"}"}
{"time":"2026-03-14T09:26:54.500+01:00","event":"level_finish","json":"{\"level_number\":\"1\", \"result\":\"win\"}"}
{"time":"2026-03-14T09:26:56.000+01:00","event":"level_start","json":"{\"level_number\":\"2\"}"}
{"time":"2026-03-14T09:26:57.500+01:00","event":"level_finish","json":"{\"level_number\":\"2\", \"result\":\"lose\"}"}
{"time":"2026-03-14T09:26:59.000+01:00","event":"level_start","json":"{\"level_number\":\"2\"}"}
{"time":"2026-03-14T09:27:00.500+01:00","event":"level_finish","json":"{\"level_number\":\"2\", \"result\":\"game_closed\"}"}
)");
    // The log was cleared at the start, so an error line here would come from this session.
    EXPECT_TRUE(engine::Debug::ErrorLines().empty());
    Events::ResetForTests();
    engine::Debug::SetEcho(true);
}

}  // namespace
