// The engine log: every line in the buffer exactly as given; debug lines in
// the log file and on stderr only when asked, warnings and errors on both;
// the file keeps the last run and the one before, and a run's share of it is
// bounded; colour tags become terminal colours.
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/TempFolder.h"
#include "platform/TerminalColors.h"

using engine::Debug;
using testing_support::TempFolder;

namespace {

// Debug is used through static calls, so its buffer, open file and switches outlive a test. The
// fixture clears the buffer first and afterwards closes the file and puts the switches back;
// otherwise one test's settings would leak into the next.
struct LogFile : ::testing::Test {
    TempFolder tmp;
    std::string path = tmp / "fightgame.log";
    void SetUp() override { Debug::Clear(); }
    void TearDown() override {
        Debug::CloseFile();
        Debug::SetDebugOnStderr(false);
        Debug::SetEcho(true);
        Debug::Clear();
    }
    // Logs one line of each kind; returns what reached stderr.
    static std::string LogEachKind() {
        ::testing::internal::CaptureStderr();
        Debug::Log("<color=orange> Vrednost 2 </color>4");
        Debug::Log("");
        Debug::LogWarning("a warning");
        Debug::LogError("an error");
        return ::testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST_F(LogFile, DebugLinesGoToTheFileAndReachStderrOnlyWhenAsked) {
    ASSERT_EQ(Debug::OpenFile(path), "");
    // The buffer and the file are not cleared between the two calls, so the checks further down
    // see both rounds.
    EXPECT_EQ(LogEachKind(), "a warning\nan error\n") << "no debug lines on stderr";
    Debug::SetDebugOnStderr(true);
    EXPECT_EQ(LogEachKind(), "<color=orange> Vrednost 2 </color>4\n\na warning\nan error\n")
        << "as given when stderr is no terminal";
    Debug::CloseFile();
    // The file has the debug lines twice although stderr showed them only in the second round: the
    // stderr switch does not affect the file.
    const std::string once = "<color=orange> Vrednost 2 </color>4\n\na warning\nan error\n";
    EXPECT_EQ(TempFolder::Read(path), once + once);
    // Errors are kept in a list of their own, so the buffer's Lines holds only the debug and
    // warning lines.
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"<color=orange> Vrednost 2 </color>4", "", "a warning",
                                                        "<color=orange> Vrednost 2 </color>4", "", "a warning"}));
    EXPECT_EQ(Debug::ErrorLines(), (std::vector<std::string>{"an error", "an error"}));
}

TEST_F(LogFile, TheFolderKeepsThisRunsLogAndTheOneBeforeAndARunWritesAtMostItsShare) {
    EXPECT_EQ(Debug::PreviousFile(path), tmp / "fightgame.prev.log");
    Debug::SetEcho(false);
    // Opening the file moves the existing log to the prev name, replacing what was there. At the
    // third open the second run's log takes that place and the first run's is gone.
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_EQ(Debug::OpenFile(path), "");
        Debug::Log(std::string(run) + " run");
        Debug::CloseFile();
    }
    EXPECT_EQ(tmp.Listing(), "fightgame.log fightgame.prev.log");
    EXPECT_EQ(TempFolder::Read(path), "third run\n");
    EXPECT_EQ(TempFolder::Read(tmp / "fightgame.prev.log"), "second run\n");

    ASSERT_EQ(Debug::OpenFile(path), "");
    // 999 characters and the line break make 1000 bytes, so the loop offers about three times what
    // the file may hold.
    const std::string line(999, 'x');
    for (std::size_t i = 0; i < 3 * Debug::kMaxFileBytes / 1000; ++i) Debug::Log(line);
    Debug::LogError("too late for the file");
    Debug::CloseFile();
    const std::string text = TempFolder::Read(path);
    // The 100 bytes on top leave room for the closing note, which is written once the share is
    // used up.
    EXPECT_LE(text.size(), Debug::kMaxFileBytes + 100);
    EXPECT_NE(text.find("(the log stops here"), std::string::npos);
    EXPECT_EQ(text.find("too late"), std::string::npos);
    EXPECT_EQ(Debug::ErrorLines().back(), "too late for the file") << "the buffer still has it";
}

TEST(TerminalColors, ColourTagsBecomeTerminalColoursAndAnythingElseStays) {
    // In the hex colour ff, 80 and 00 become 255, 128 and 0, and the last pair, ff, is dropped. A
    // tag left open gets its reset at the end of the text. An unknown colour name keeps its
    // opening tag as text, yet its closing tag still becomes a reset. Without the closing angle
    // bracket it is no tag at all.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=orange> Vrednost 2 </color>4", "\x1b[38;5;208m Vrednost 2 \x1b[0m4"},
        {"<color=cyan> Save file does not exist </color>", "\x1b[36m Save file does not exist \x1b[0m"},
        {"<color=#ff8000ff>hex</color>", "\x1b[38;2;255;128;0mhex\x1b[0m"},
        {"<color=red>never closed", "\x1b[31mnever closed\x1b[0m"},
        {"<color=chartreuse>unknown</color> stays", "<color=chartreuse>unknown\x1b[0m stays"},
        {"no tags, 2 < 3 > 1", "no tags, 2 < 3 > 1"},
        {"<color=red", "<color=red"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::TerminalColors::FromRichText(c.in), c.out) << c.in;
}
