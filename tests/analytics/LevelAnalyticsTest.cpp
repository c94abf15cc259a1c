// The second service's level texts and their report-then-send.
#include "analytics/LevelAnalytics.h"

#include <gmock/gmock.h>

#include "fixtures/AnalyticsFixture.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"
#include "platform/analytics_sdk/SecondAnalyticsRecorder.h"

using analytics_test::AnalyticsFixture;
using engine::analytics::RecordedEvent;
using QV::Analytics::LevelAnalytics;
using QV::Analytics::LevelResult;

namespace {

// Checks the JSON texts built for level and arena events, and that reporting one hands it to the
// second service and sends it straight away. The texts are compared byte for byte: numbers appear
// as quoted strings, and the space after each comma is part of the format. The reports run against
// recorders that keep what was buffered and what was sent.
TEST(LevelAnalyticsTexts, AreTheFixedPiecesAroundTheDecimalNumber) {
    struct Case {
        std::string text, expected;
    };
    for (const Case& c : {
             Case{LevelAnalytics::LevelStartJson(3), R"({"level_number":"3"})"},
             Case{LevelAnalytics::LevelStartJson(0), R"({"level_number":"0"})"},
             Case{LevelAnalytics::LevelFinishJson(12, LevelResult::win), R"({"level_number":"12", "result":"win"})"},
             Case{LevelAnalytics::ArenaFinishJson("daily", 86, 11), R"({"mode":"daily", "score":"86", "wave":"11"})"},
             Case{LevelAnalytics::LevelFinishJson(12, LevelResult::lose), R"({"level_number":"12", "result":"lose"})"},
             Case{LevelAnalytics::LevelFinishJson(7, LevelResult::restart),
                  R"({"level_number":"7", "result":"restart"})"},
             Case{LevelAnalytics::LevelFinishJson(7, LevelResult::leave), R"({"level_number":"7", "result":"leave"})"},
             Case{LevelAnalytics::LevelFinishJson(0, LevelResult::game_closed),
                  R"({"level_number":"0", "result":"game_closed"})"},
         })
        EXPECT_EQ(c.text, c.expected);
}

using LevelAnalyticsReports = AnalyticsFixture;

TEST_F(LevelAnalyticsReports, EachReportIsSentAtOnce) {
    LevelAnalytics::ReportLevelStart(engine, 4);
    // Checked between the two reports, so a send held back until the second one would show here.
    EXPECT_EQ(second.sends, 1);
    LevelAnalytics::ReportLevelFinish(engine, 4, LevelResult::leave);
    EXPECT_EQ(second.sends, 2);
    // Nothing stays queued: both events have moved on to the sent list, in the order they were
    // reported.
    EXPECT_TRUE(second.buffer.empty());
    EXPECT_THAT(second.sent, ::testing::ElementsAre(RecordedEvent{"level_start", R"({"level_number":"4"})"},
                                                    RecordedEvent{"level_finish",
                                                                  R"({"level_number":"4", "result":"leave"})"}));
    EXPECT_TRUE(first.events.empty()) << "the second service's reports send nothing to the first";
}

}  // namespace
