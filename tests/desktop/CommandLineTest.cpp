// The command line: values and defaults it hands to the hosts, every check
// on bad arguments, and the built program end to end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/CommandLine.h"
#include "fixtures/HeadlessDrivers.h"

using desktop::ParseCommandLine;

namespace {

// Checks the command line at two levels. Parse hands argument lists straight to ParseCommandLine
// and looks at the options, the exit code and the error text. FightgameProgram starts the built
// executable through the shell in a temporary folder and compares its status, stdout, stderr and
// the files it writes. The second part confirms that the parsed options and errors really reach
// the user.
desktop::CommandLineResult Parse(std::vector<std::string> args) {
    // The parser expects the program name first, as in argv, so the tests list only the arguments
    // after it.
    args.insert(args.begin(), "fightgame");
    return ParseCommandLine(args);
}

}  // namespace

TEST(CommandLine, HandsEveryValueToTheRun) {
    const auto r = Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "18446744073709551615", "--level", "3",
                          "--autoplay=0.25", "--taps", "R@2,L@1", "--seconds", "5", "--frame-time", "0.02", "--dev",
                          "--ads=offline", "--tasks=pumped"});
    ASSERT_TRUE(r.proceed) << r.error;
    const game::RunOptions& o = r.options.run;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // 2^64 - 1, the largest seed there is. One more is refused as too large in the table of bad
    // arguments.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.autoplaySkill, 0.25f);
    ASSERT_EQ(o.taps.size(), 2u);
    // The tap written second comes first: "R@2,L@1" is ordered by time, so the left tap at 1 s
    // leads.
    EXPECT_EQ(o.taps[0].kind, game::TapKind::Left);
    EXPECT_EQ(o.seconds, 5.0);
    EXPECT_EQ(o.frameTime, 0.02);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.ads, engine::ads::SimulatedNetwork::Offline);
    EXPECT_EQ(o.tasks, engine::TaskRunner::Mode::pumped);
}

TEST(CommandLine, LeavesUnsetValuesToTheHostAndAutoplayDefaultsToFullSkill) {
    auto r = Parse({});
    ASSERT_TRUE(r.proceed) << r.error;
    EXPECT_FALSE(r.options.headless);
    // These stay empty instead of holding a default, so a host can tell "not given" from a given
    // value and choose its own.
    EXPECT_FALSE(r.options.run.seed);
    EXPECT_FALSE(r.options.run.seconds);
    EXPECT_FALSE(r.options.run.frameTime);
    EXPECT_FALSE(r.options.run.autoplaySkill);
    // 0 stands for no level asked. It cannot be typed, as --level accepts only 1 to 9999.
    EXPECT_EQ(r.options.run.level, 0);
    EXPECT_EQ(r.options.run.ads, engine::ads::SimulatedNetwork::Fill);

    r = Parse({"--autoplay"});
    ASSERT_TRUE(r.proceed) << r.error;
    // The bare flag means full skill, while "--autoplay=" with nothing after the sign is an error.
    EXPECT_EQ(r.options.run.autoplaySkill, 1.0f);

    // --at has to fall within the run: 2.5 of 3 s is fine, whereas 5 with --seconds 2 is refused.
    r = Parse({"--screenshot", "a.png", "--at", "2.5", "--seconds", "3"});
    ASSERT_TRUE(r.proceed) << r.error;
    EXPECT_EQ(r.options.run.screenshotFile, "a.png");
    EXPECT_EQ(r.options.run.screenshotAt, 2.5);
}

TEST(CommandLine, ReplayRunsHeadlessFromItsFileAndRecordTakesAFile) {
    auto r = Parse({"--replay", "r.replay", "--explain", "--dev"});
    ASSERT_TRUE(r.proceed) << r.error;
    // The replay switches this on by itself, since --headless was not given. Recording below does
    // not.
    EXPECT_TRUE(r.options.headless) << "a replay has no window";
    EXPECT_EQ(r.options.run.replayFile, "r.replay");
    EXPECT_TRUE(r.options.run.explain);
    r = Parse({"--level", "2", "--record", "out/r.replay"});
    ASSERT_TRUE(r.proceed) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.run.recordFile, "out/r.replay");
}

TEST(CommandLine, HelpGoesToStdoutAndEndsWithStatusZero) {
    const auto r = Parse({"--help"});
    // Help stops the run just as an error does, so a caller has to look at exitCode, not proceed,
    // to tell them apart.
    EXPECT_FALSE(r.proceed);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.error.empty());
    for (const char* flag : {"--headless", "--data-dir", "--seed", "--level", "--autoplay", "--taps", "--seconds",
                             "--frame-time", "--screenshot", "--at", "--dev", "--record", "--replay", "--explain"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

// Each value is checked for its own range before values are combined: a frame time of 1e-9 over 10
// s is reported as out of range, not as too many frames. The frame count is the run length divided
// by the step, so 86400 s at 0.001 s gives 86400000, over the bound of 10000000. Without
// --seconds, the length is the screenshot time or the headless default of 600 s.
TEST(CommandLine, RejectsBadArgumentsNamingTheFlagAndValue) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // expected in the error
    } cases[] = {
        {{"--seconds", "0"}, "--seconds: 0 must be more than 0"},
        {{"--seconds", "-2"}, "--seconds: -2 must be more than 0"},
        {{"--seconds", "abc"}, "--seconds: \"abc\" is not a number"},
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number"},
        {{"--seconds", "inf"}, "--seconds: \"inf\""},
        {{"--seconds", "0x10"}, "--seconds: \"0x10\""},
        {{"--seconds", "100000"}, "--seconds: 100000 is more than a day"},
        {{"--frame-time", "0"}, "--frame-time: 0 is outside [0.000001, 0.1]"},
        {{"--frame-time", "0.5"}, "--frame-time: 0.5 is outside [0.000001, 0.1]"},
        {{"--frame-time", "1/60"}, "--frame-time: \"1/60\" is not a number"},
        {{"--headless", "--frame-time", "1e-300"}, "--frame-time: 1e-300 is outside [0.000001, 0.1]"},
        {{"--frame-time", "1e-9", "--seconds", "10"}, "--frame-time: 1e-9 is outside [0.000001, 0.1]"},
        // Steps the engine can take, but more of them than a run may ask for.
        {{"--frame-time", "0.001", "--seconds", "86400"},
         "--frame-time 0.001 with --seconds 86400 asks for 86400000 frames; a run may step at most 10000000"},
        {{"--headless", "--frame-time", "0.00005"}, "--frame-time 0.00005 with the default 600 s asks for 12000000 frames"},
        {{"--screenshot", "a.png", "--at", "5000", "--frame-time", "0.0001"},
         "--frame-time 0.0001 with --at 5000 asks for 50000000 frames"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
        {{"--seed", "1.5"}, "--seed: \"1.5\" is not a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is too large"},
        {{"--level", "0"}, "--level: 0 is outside 1..9999"},
        {{"--level", "two"}, "--level: \"two\""},
        {{"--autoplay=1.5"}, "--autoplay: skill 1.5 is outside 0..1"},
        {{"--autoplay=-0.1"}, "--autoplay: skill -0.1 is outside 0..1"},
        {{"--autoplay=high"}, "--autoplay: \"high\" is not a number"},
        {{"--autoplay="}, "--autoplay: \"\" is not a number"},
        {{"--autoplay=true"}, "--autoplay: \"true\" is not a number"},
        {{"--taps", "L@1,Q@2"}, "--taps: tap 2 \"Q@2\": unknown side"},
        {{"--headless", "--taps", "L@601"}, "--taps: a tap at 601 s comes after the run ends (the default 600 s)"},
        {{"--headless", "--level", "2", "--taps", "L@601"}, "comes after the run ends (the default 600 s)"},
        {{"--taps", "L@4", "--seconds", "3"}, "comes after the run ends (--seconds 3)"},
        {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
        {{"--ads=none"}, "--ads: \"none\" is not one of fill, nofill, offline"},
        {{"--tasks=inline"}, "--tasks: \"inline\" is not one of threads, pumped"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at"},
        {{"--at", "1"}, "--at needs --screenshot"},
        {{"--headless", "--screenshot", "a.png", "--at", "1"}, "--screenshot needs the game window"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at: -1 is before the start"},
        {{"--screenshot", "a.png", "--at", "5", "--seconds", "2"}, "--at: 5 comes after the run ends"},
        {{"--screenshot", "a.png", "--at", "1e300"}, "--at: 1e300 is more than a day (86400)"},
        {{"--seconds"}, "--seconds"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--record", ""}, "--record: the file name is empty"},
        {{"--record"}, "--record"},
        {{"--replay", ""}, "--replay: the file name is empty"},
        {{"--explain"}, "--explain needs --replay FILE"},
        {{"--replay", "r.replay", "--seed", "2"}, "--replay takes the run from the file; drop --seed"},
        {{"--replay", "r.replay", "--level", "2"}, "drop --level"},
        {{"--replay", "r.replay", "--autoplay"}, "drop --autoplay"},
        {{"--replay", "r.replay", "--taps", "L@1"}, "drop --taps"},
        {{"--replay", "r.replay", "--frame-time", "0.01"}, "drop --frame-time"},
        {{"--replay", "r.replay", "--data-dir", "/tmp/x"}, "drop --data-dir"},
        {{"--replay", "r.replay", "--record", "s.replay"}, "drop --record"},
    };
    // Every run plays a level (level 1 unless asked), which ends at its panel,
    // so the default bound is long enough for one.
    EXPECT_TRUE(Parse({"--headless", "--taps", "L@100"}).proceed);
    // The longest run at the default step, and the finest step over the default headless run.
    EXPECT_TRUE(Parse({"--headless", "--seconds", "86400"}).proceed);
    // 600 s at 0.00006 s is exactly 10000000 frames, so the bound itself is allowed. The 0.00005
    // in the table gives 12000000 and is refused.
    EXPECT_TRUE(Parse({"--headless", "--frame-time", "0.00006"}).proceed);
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        EXPECT_FALSE(r.proceed) << shown;
        EXPECT_EQ(r.exitCode, desktop::kExitBadArguments) << shown;
        // Searched for as a part of the error, so a case may give only the piece that sets it
        // apart, such as "drop --level".
        EXPECT_NE(r.error.find(c.message), std::string::npos) << shown << "gave: " << r.error;
        EXPECT_NE(r.error.find("--help"), std::string::npos) << shown;
    }
}

// --- the built program ---

namespace {

struct Ran {
    // -1 until the program has exited normally. No exit code has that value, so it cannot match an
    // expected status.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// caller's comparison.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct FightgameProgram : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The window runs without a display or a sound card; a caller's own choice stands.
        testing_support::UseHeadlessDrivers();
        // The last argument 0 keeps a value that is already set. The variable stops Mesa from
        // writing its shader cache to disk.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        // mkdtemp writes the final name over the six X's, so it needs a string it can change. Each
        // test gets a new folder, and TearDown removes it with everything in it.
        std::string tmpl = (std::filesystem::temp_directory_path() / "fightgame-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // args goes to the shell as it stands, so callers put their own quotes around paths. Each call
    // overwrites out.txt and err.txt, but Ran holds copies, so earlier results stay usable after a
    // later Run.
    Ran Run(const std::string& args) {
        const auto out = dir / "out.txt", err = dir / "err.txt";
        // Input comes from /dev/null, so the program can never wait on the terminal of whoever
        // runs the tests.
        const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
        const int raw = std::system(cmd.c_str());
        Ran r;
        // system returns a wait status, not an exit code, so the code has to be taken out of it
        // first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
};

}  // namespace

TEST_F(FightgameProgram, HeadlessRunPrintsOneJsonSummaryLine) {
    // One second at the default step gives the 60 frames in the summary. The two taps leave no
    // misses on the title screen.
    const std::string args = "--headless --seconds 1 --seed 7 --taps L@0.5,R@0.6 --data-dir '" + (dir / "data").string() + "'";
    const Ran r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // No --level: the title screen, nothing played yet.
    EXPECT_EQ(r.out,
              "{\"level\":0,\"result\":\"timeout\",\"stars\":0,\"coins\":0,\"misses\":0,\"lives\":0,\"combo\":0,"
              "\"frames\":60,\"seconds\":1,\"screen\":\"title\",\"totalStars\":0,"
              "\"upgrades\":{\"life\":0,\"range\":0,\"income\":0}}\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    // The second run starts from the data folder the first one left and still prints the same
    // bytes.
    EXPECT_EQ(Run(args).out, r.out);
    // A new player's level 1, its first tutorial still waiting for a tap.
    EXPECT_EQ(Run(args + " --level 1").out,
              "{\"level\":1,\"result\":\"timeout\",\"stars\":0,\"coins\":0,\"misses\":20,\"lives\":3,\"combo\":0,"
              "\"frames\":60,\"seconds\":1,\"screen\":\"fight\",\"totalStars\":0,"
              "\"upgrades\":{\"life\":0,\"range\":0,\"income\":0}}\n");
}

TEST_F(FightgameProgram, BadArgumentEndsWithAMessageAndNonZeroStatus) {
    const Ran r = Run("--headless --frame-time 0.5");
    EXPECT_EQ(r.status, desktop::kExitBadArguments);
    // stdout carries only the summary line, so a script reading it gets nothing from a failed run.
    // The message goes to stderr.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--frame-time: 0.5 is outside [0.000001, 0.1]"), std::string::npos) << r.err;
}

TEST_F(FightgameProgram, UnusableDataFolderEndsWithAMessageNamingIt) {
    // The unnamed stream closes at the end of this statement, so the file exists before the
    // program starts. Being a plain file, it cannot serve as the data folder.
    std::ofstream(dir / "file") << "x";
    const Ran r = Run("--headless --seconds 1 --data-dir '" + (dir / "file").string() + "'");
    EXPECT_EQ(r.status, desktop::kExitFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find((dir / "file").string()), std::string::npos) << r.err;
}

TEST_F(FightgameProgram, WithoutHeadlessRunsTheWindowForTheSecondsAsked) {
    const Ran r = Run("--seconds 0.2 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(r.status, desktop::kExitOk) << r.err;
    // The JSON summary belongs to the headless run. A window run ends with status 0 and prints
    // nothing.
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST_F(FightgameProgram, ScreenshotWritesAPngOfTheWindowAndEnds) {
    const auto shot = dir / "out.png";
    const Ran r = Run("--screenshot '" + shot.string() + "' --at 1 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(r.status, desktop::kExitOk) << r.err;
    const std::string png = Slurp(shot);
    // Has to stop the test here: substr(16, 8) below throws if the file is shorter than 16 bytes.
    ASSERT_GT(png.size(), 100u);
    // The eight-byte PNG signature. The header chunk's length and type take the next eight bytes,
    // so width and height start at byte 16, high byte first: 0x0500 is 1280 and 0x02d0 is 720. The
    // explicit length 8 keeps the zero bytes in the expected string.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // IHDR: the window's 1280 x 720.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x05\x00\0\0\x02\xd0", 8));
}

TEST_F(FightgameProgram, ScreenshotIntoAMissingFolderFailsNamingTheFile) {
    // Neither "no" nor "such" exists, and the program does not create them for a screenshot.
    const auto shot = dir / "no" / "such" / "out.png";
    const Ran r = Run("--screenshot '" + shot.string() + "' --at 0.1 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(r.status, desktop::kExitFailure);
    EXPECT_NE(r.err.find(shot.string()), std::string::npos) << r.err;
}

// The program's side of a replay: the same stdout line and status 0, then
// status 1 and a message naming the file once the recording no longer
// matches (here: the data version) or cannot be read.
TEST_F(FightgameProgram, ReplayPrintsTheRecordedLineOrSaysWhatDisagrees) {
    const std::string file = (dir / "run.replay").string();
    const Ran recorded = Run("--headless --level 1 --autoplay=0.5 --seconds 3 --seed 2 --record '" + file +
                             "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(recorded.status, desktop::kExitOk) << recorded.err;
    // No seed, level or data folder is passed, because the replay takes them from the file and
    // refuses those flags.
    const Ran replayed = Run("--replay '" + file + "'");
    EXPECT_EQ(replayed.status, desktop::kExitOk) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);

    std::string text = Slurp(file);
    // The marker is eight characters long, so at + 8 is the first character of the hash.
    const std::size_t at = text.find("fnv1a64:");
    ASSERT_NE(at, std::string::npos);
    // compare returns 0 when the four characters are already "0000", and "1111" is written
    // instead. The hash therefore changes whatever it was, and the file keeps its length.
    text.replace(at + 8, 4, text.compare(at + 8, 4, "0000") ? "0000" : "1111");
    // Truncates and rewrites the recording, and closes it within the statement, so the next run
    // reads the changed text.
    std::ofstream(file) << text;
    const Ran tampered = Run("--replay '" + file + "'");
    EXPECT_EQ(tampered.status, desktop::kExitFailure);
    // The mismatch does not stop the replay: the summary is still printed, and only the status and
    // stderr tell of it.
    EXPECT_EQ(tampered.out, recorded.out) << "the run itself is the same";
    EXPECT_NE(tampered.err.find(file + ": data version differs"), std::string::npos) << tampered.err;

    // With no recording to read there is no run, so stdout stays empty, unlike the mismatch above
    // with the same status.
    const Ran missing = Run("--replay '" + (dir / "none.replay").string() + "'");
    EXPECT_EQ(missing.status, desktop::kExitFailure);
    EXPECT_NE(missing.err.find("none.replay"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
}
