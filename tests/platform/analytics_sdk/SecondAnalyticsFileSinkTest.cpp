// The second service's file sink: buffered reports, sends that make the file
// durable (and the first service's with it), failed writes, and the files'
// rotation.
#include "platform/analytics_sdk/SecondAnalyticsFileSink.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "fixtures/TempFolder.h"
#include "platform/FakeClock.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TaskRunner.h"
#include "platform/analytics_sdk/AnalyticsFile.h"
#include "platform/analytics_sdk/FirstAnalyticsFileSink.h"

using engine::analytics::AnalyticsFile;
using engine::analytics::SecondAnalyticsFileSink;
using testing_support::TempFolder;

namespace {

// Checks the second service's path from report to disk, first on a real temporary folder and then
// on in-memory files. A report waits in the sink's buffer until a send hands it to the sink's
// file, and Wait lets that write finish before the test looks at the result. The last two tests go
// past the sink: one runs both services over one file store and counts appends and syncs, the
// other fills an AnalyticsFile until it rotates. The sink is built from `services`, so that member
// must stay declared before it.
struct SecondAnalyticsFileSinkTest : ::testing::Test {
    TempFolder tmp;
    engine::Services services;
    engine::FakeClock& clock = engine::Services::Install<engine::FakeClock>(services.clock);
    SecondAnalyticsFileSink sink{services};
    // The data path is set after the sink is built, so the sink has to look it up when it is used.
    // The log is shared by the whole process and is cleared here, or lines from an earlier test
    // would spoil the error counts.
    void SetUp() override {
        services.dataPath = tmp.path();
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
    }
    void TearDown() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(true);
    }
    void Send() {
        sink.SendEventsBuffer();
        sink.file().Wait();
    }
};

// The clock starts at 12:00:00, moves 2 s between the reports and 5 s before the send. The lines
// carry 12:00:00 and 12:00:02; a stamp of 12:00:07 would mean the time was taken at the send.
TEST_F(SecondAnalyticsFileSinkTest, ASendWritesTheBufferStampedAtReportTimeAndEmptiesIt) {
    sink.ReportEvent("level_start", R"({"level_number":"1"})");
    clock.Advance(2);
    sink.ReportEvent("level_finish", R"({"level_number":"1", "result":"win"})");
    EXPECT_FALSE(std::filesystem::exists(sink.path())) << "nothing is written before a send";
    clock.Advance(5);
    Send();
    // A second send with an empty buffer must add nothing; the exact comparison below would show a
    // repeated line.
    Send();
    EXPECT_EQ(sink.buffered(), 0u);
    EXPECT_EQ(TempFolder::Read(tmp / "analytics/second_service.jsonl"),
              R"({"time":"2026-01-01T12:00:00.000+00:00","event":"level_start","json":"{\"level_number\":\"1\"}"}
{"time":"2026-01-01T12:00:02.000+00:00","event":"level_finish","json":"{\"level_number\":\"1\", \"result\":\"win\"}"}
)");
}

TEST_F(SecondAnalyticsFileSinkTest, AFailedWriteIsLoggedOnceAndTheEventsWaitForTheNext) {
    // A plain file where the folder should be makes both sends fail, yet they may log one line
    // between them.
    TempFolder::Write(tmp / "analytics", "in the way");
    sink.ReportEvent("level_start", R"({"level_number":"2"})");
    Send();
    sink.ReportEvent("level_start", R"({"level_number":"3"})");
    Send();
    // The events have left the sink's buffer by now and wait as bytes in the file object.
    EXPECT_GT(sink.file().unwrittenBytes(), 0u);
    ASSERT_EQ(engine::Debug::ErrorLines().size(), 1u);
    EXPECT_EQ(engine::Debug::ErrorLines()[0],
              "Analytics: the second service's events not recorded: cannot create folder '" + tmp.path() +
                  "/analytics': '" + tmp.path() +
                  "/analytics' is not a folder; they are kept in memory and tried again at the next write");

    std::filesystem::remove(tmp / "analytics");
    sink.ReportEvent("level_finish", R"({"level_number":"3", "result":"lose"})");
    Send();
    EXPECT_EQ(sink.file().unwrittenBytes(), 0u);
    const std::string text = TempFolder::Read(tmp / "analytics/second_service.jsonl");
    // Three lines are the two starts kept from the failed sends plus the finish reported after the
    // path was cleared.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_LT(text.find("level_start"), text.find("level_finish"));
}

TEST_F(SecondAnalyticsFileSinkTest, AFullBufferDropsTheOldestEventsWithOneLine) {
    // Two more than fit: with room for 1000, e0 to e1001 are reported, e0 and e1 are dropped, and
    // e2 is the oldest left.
    for (std::size_t i = 0; i < SecondAnalyticsFileSink::kMaxBuffered + 2; ++i)
        sink.ReportEvent("e" + std::to_string(i), "{}");
    EXPECT_EQ(sink.buffered(), SecondAnalyticsFileSink::kMaxBuffered);
    EXPECT_THAT(engine::Debug::ErrorLines(),
                ::testing::ElementsAre("Analytics: the second service's buffer is full (1000 events); the oldest "
                                       "events are dropped"));
    Send();
    const std::string text = TempFolder::Read(sink.path());
    // The quotes belong to the search: without them e1 would also be found inside e10 or e1000.
    EXPECT_EQ(text.find("\"e0\""), std::string::npos);
    EXPECT_EQ(text.find("\"e1\""), std::string::npos);
    EXPECT_NE(text.find("\"e2\""), std::string::npos);
}

// Through the engine's services as the game has them: the first service's
// events wait for the second's send (a level's start or end), which makes
// both files durable in a few calls; an in-memory folder stays in memory.
TEST(AnalyticsThroughTheFileService, EventsAreBatchedAndMadeDurableAtEachSendInBothRunnerModes) {
    for (const auto mode : {engine::TaskRunner::Mode::threads, engine::TaskRunner::Mode::pumped}) {
        SCOPED_TRACE(engine::TaskRunner::ModeName(mode));
        engine::Services services;
        services.tasks = std::make_shared<engine::TaskRunner>(mode);
        auto& files = engine::Services::Install<engine::FakeFiles>(services.files);
        services.dataPath = "/in-memory";
        files.folders.insert("/in-memory");
        for (int level = 1; level <= 3; ++level) {
            for (int i = 0; i < 10; ++i) (void)services.firstAnalytics->LogEvent("e" + std::to_string(i));
            services.secondAnalytics->ReportEvent("level_finish", "{}");
            services.secondAnalytics->SendEventsBuffer();
        }
        // The sends only start the writes, so the files and counts are read after the runner has
        // finished.
        services.tasks->WaitAll();
        const std::string first = files.files["/in-memory/analytics/first_service.jsonl"];
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 30);
        // Three sends times two files make six appends, though 33 events were logged.
        EXPECT_EQ(files.appendCalls, 6) << "one append a file a send, not one an event";
        EXPECT_EQ(files.syncCalls, 6);
        services.application.Quit();
        // Waiting again gives an append started by the quit time to show up in the count.
        services.tasks->WaitAll();
        EXPECT_EQ(files.appendCalls, 6) << "nothing new: quit appends nothing";
    }
}

// Rotation: the file never passes the limit; the older files keep whole
// lines, oldest in .2; what is older than those is dropped.
TEST(AnalyticsRotation, AFileIsRotatedBeforeItPassesTheLimitKeepingTwoOlderFilesOfWholeLines) {
    engine::Services services;
    auto& files = engine::Services::Install<engine::FakeFiles>(services.files);
    services.dataPath = "/d";
    files.folders.insert("/d");
    const std::string path = "/d/analytics/x.jsonl";
    EXPECT_EQ(AnalyticsFile::RotatedPath(path, 1), "/d/analytics/x.1.jsonl");
    // The number and its colon replace as many letters, so a line is 1000 characters and a
    // newline, 1001 bytes, whatever its number.
    const std::string line(1000, 'a');
    int written = 0;
    {
        // Up to 99 lines can follow the last commit in the loop. The final count holds only if
        // closing this scope writes them out.
        AnalyticsFile file(services, "x.jsonl", "x events");
        // Four files' worth: the oldest file's lines are dropped.
        const int lines = static_cast<int>(4 * AnalyticsFile::kRotateBytes / 1001) + 1;
        for (; written < lines; ++written) {
            file.Add(std::to_string(written) + ":" + line.substr(std::to_string(written).size() + 1) + "\n");
            if (written % 100 == 99) file.Commit(true);
        }
    }
    std::vector<std::string> kept;
    for (const auto& [p, text] : files.files) {
        kept.push_back(p);
        EXPECT_LE(static_cast<std::int64_t>(text.size()), AnalyticsFile::kRotateBytes) << p;
        EXPECT_TRUE(text.empty() || text.back() == '\n') << p;
    }
    // The order is by name: after "x." the characters 1 and 2 sort before the j of "jsonl".
    EXPECT_EQ(kept, (std::vector<std::string>{"/d/analytics/x.1.jsonl", "/d/analytics/x.2.jsonl", path}));
    // Oldest first across .2, .1 and the file: consecutive numbers up to the last.
    std::string all = files.files["/d/analytics/x.2.jsonl"] + files.files["/d/analytics/x.1.jsonl"] + files.files[path];
    // The first surviving number is read from the text, since it depends on where the rotations
    // fell.
    int expect = std::stoi(all.substr(0, all.find(':')));
    EXPECT_GT(expect, 0) << "the oldest lines were dropped";
    // Each line's number read in place: a copy of the rest of 12 MB a line would take a minute.
    for (std::size_t at = 0; at < all.size(); at = all.find('\n', at) + 1)
        ASSERT_EQ(std::stoi(all.substr(at, all.find(':', at) - at)), expect++);
    EXPECT_EQ(expect, written);
}

}  // namespace
