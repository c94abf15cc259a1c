// A game session run headless: how many frames a run takes, when scripted
// taps are seen and where, the data folder and the authored layers it needs,
// that same options give the same run, and how a run ends (through the
// application's quit, once). Each run is a new player's level 1 (no level
// asked for: it opens on the title) in a fresh data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fixtures/TempFolder.h"
#include "fixtures/ScriptedFiles.h"
#include "fight/GameController.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/FakeClock.h"
#include "platform/Services.h"
#include "save/SaveSystem.h"

using game::GameSession;
using game::RunOptions;
using testing_support::TempFolder;

namespace {

// Records the frame and position of every touch that began.
struct TouchProbe : engine::Component {
    std::vector<std::uint64_t> frames;
    std::vector<engine::Vec2> positions;
    void Update() override {
        const engine::Input& in = engine().input();
        for (int i = 0; i < in.touchCount(); ++i)
            if (in.GetTouch(i).phase == engine::TouchPhase::Began) {
                frames.push_back(time().frameCount);
                positions.push_back(in.GetTouch(i).position);
            }
    }
};

// Quits the application in the update of frame `atFrame`, as the game's quit button would.
struct QuitAt : engine::Component {
    std::uint64_t atFrame = 0;
    void Update() override {
        if (time().frameCount == atFrame) engine().services().application.Quit();
    }
};

struct GameSessionRun : ::testing::Test {
    TempFolder dir;
    int runs = 0;
    void SetUp() override { engine::Debug::SetEcho(false); }
    void TearDown() override { engine::Debug::SetEcho(true); }

    // A new player's run in a folder of its own, in a process whose
    // class-wide game state is back to a fresh one's.
    RunOptions NewRun(double seconds, std::optional<double> dt, const char* taps = "") {
        game::GameScene::ResetProcessState();
        RunOptions o;
        o.dataDir = dir / ("data" + std::to_string(++runs));
        o.seconds = seconds;
        o.frameTime = dt;
        o.taps = game::TapScript::Parse(taps).taps;
        return o;
    }
};

}  // namespace

TEST_F(GameSessionRun, StepsEnoughFramesToCoverTheSecondsAsked) {
    struct Case {
        double seconds;
        std::optional<double> dt;
        std::uint64_t frames;
    } cases[] = {{10, std::nullopt, 600}, {1, 1 / 60.0, 60}, {1, 0.1, 10}, {0.25, 0.1, 3}, {0.01, 0.1, 1}, {3, 0.02, 150}};
    for (const Case& c : cases) {
        GameSession r(NewRun(c.seconds, c.dt));
        ASSERT_TRUE(r.Setup()) << r.error();
        const game::RunSummary s = r.Run();
        EXPECT_EQ(s.frames, c.frames) << c.seconds;
        EXPECT_EQ(r.engine().time().frameCount, c.frames) << c.seconds;
        EXPECT_NEAR(s.seconds, c.frames * c.dt.value_or(1 / 60.0), 1e-9) << c.seconds;
        EXPECT_EQ(s.result, "timeout");
        EXPECT_FALSE(r.StepFrame());
    }
}

// The command line refuses such runs; a session built without it (a test, a
// tool) still counts its frames without an out-of-range conversion.
TEST_F(GameSessionRun, AsksForNoMoreFramesThanARunMayStep) {
    for (double dt : {1e-300, 1e-9, 0.0}) {
        GameSession r(NewRun(600, dt));
        EXPECT_EQ(r.totalFrames(), RunOptions::kMaxFrames) << dt;
    }
}

TEST_F(GameSessionRun, FeedsEachTapInTheFirstFrameWhoseTimeReachesIt) {
    struct Case {
        const char* taps;
        std::vector<std::uint64_t> frames;
    } cases[] = {
        {"L@0", {1}}, {"L@0.05", {1}}, {"L@0.5", {5}}, {"L@0.51", {6}}, {"L@1", {10}},
        {"L@0.3,R@0.3", {3, 3}},  // two fingers in one frame
    };
    for (const Case& c : cases) {
        GameSession r(NewRun(1, 0.1, c.taps));
        ASSERT_TRUE(r.Setup()) << r.error();
        auto* probe = r.engine().CreateGameObject("probe")->AddComponent<TouchProbe>();
        r.Run();
        EXPECT_EQ(probe->frames, c.frames) << c.taps;
    }
}

TEST_F(GameSessionRun, MapsReferencePixelsToTheScreen) {
    GameSession r(NewRun(1, 0.1, "P@0.1:960:270,L@0.2,R@0.3"));
    ASSERT_TRUE(r.Setup());
    r.engine().input().screenWidth = 960;
    r.engine().input().screenHeight = 540;
    auto* probe = r.engine().CreateGameObject("probe")->AddComponent<TouchProbe>();
    r.Run();
    ASSERT_EQ(probe->positions.size(), 3u);
    EXPECT_EQ(probe->positions[0], engine::Vec2(480, 135));
    EXPECT_EQ(probe->positions[1], engine::Vec2(120, 270));
    EXPECT_EQ(probe->positions[2], engine::Vec2(840, 270));
}

TEST_F(GameSessionRun, RefusesADataFolderThatIsAFileAndCreatesAMissingOne) {
    TempFolder::Write(dir / "file", "x");
    RunOptions bad = NewRun(1, 0.1);
    bad.dataDir = dir / "file";
    GameSession r(bad);
    EXPECT_FALSE(r.Setup());
    EXPECT_NE(r.error().find(bad.dataDir), std::string::npos) << r.error();

    RunOptions good = NewRun(1, 0.1);
    good.dataDir = dir / "a/b";
    GameSession ok(good);
    EXPECT_TRUE(ok.Setup()) << ok.error();
    EXPECT_TRUE(std::filesystem::is_directory(good.dataDir));
}

TEST_F(GameSessionRun, RefusesToStartOnABrokenLayerMatrixOrOneWhoseNamesDisagreeNamingTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"collisions\": [ {\"layer\": \"Nobody\", \"only\": []} ]}", "physics.json"},
        {"{\"layers\": {\"Enemy\": 8}}", "physics.json: layers.Enemy: layer 8 in the file"},
    };
    for (auto [text, expected] : cases) {
        const std::string authored = dir / "authored";
        std::filesystem::create_directories(authored);
        TempFolder::Write(authored + "/physics.json", text);
        RunOptions o = NewRun(1, 0.1);
        o.authoredDir = authored;
        GameSession r(o);
        EXPECT_FALSE(r.Setup()) << text;
        EXPECT_NE(r.error().find(expected), std::string::npos) << r.error();
    }
}

TEST_F(GameSessionRun, ARunWithoutALevelOpensOnTheTitleAndRunsUntilItsTime) {
    GameSession r(NewRun(1, 0.1));
    ASSERT_TRUE(r.Setup()) << r.error();
    const game::RunSummary s = r.Run();
    ASSERT_TRUE(r.scene() && r.scene()->controller);
    EXPECT_FALSE(r.scene()->controller->gameplayActive);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.screen, "title");
    EXPECT_EQ(s.frames, 10u);
}

TEST_F(GameSessionRun, SameOptionsAndSeedGiveTheSameRunAndTheSeedMatters) {
    // A sloppy bot wins level 1 in a time and with coins that hang on every draw.
    auto run = [&](std::uint64_t seed) {
        RunOptions o = NewRun(60, std::nullopt);
        o.seed = seed;
        o.autoplaySkill = 0.5f;
        GameSession r(o);
        EXPECT_TRUE(r.Setup()) << r.error();
        return r.Run().ToJson();
    };
    const std::string first = run(42);
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43)) << first;  // spawn pauses and the bot's slips come from the seeded source
}

// "Now" in a headless run is its start plus the time stepped, whatever the
// wall clock does: a run steps minutes of game in seconds, and on the wall
// clock an ad's time limit (3 or 15 minutes) never passed inside one, and the
// same run gave a different line at a different moment. Without a recording
// the run used to read the wall clock.
TEST_F(GameSessionRun, NowIsTheStartPlusTheTimeSteppedWhenTheWallClockStandsStill) {
    for (const int hour : {3, 23}) {
        RunOptions o = NewRun(20, std::nullopt);
        GameSession r(o);
        // A wall clock that never moves, a few seconds before the hour turns.
        const engine::DateTime wall{2026, 6, 1, hour, 59, 55, 0, 120};
        engine::Services::Install<engine::FakeClock>(r.engine().services().clock, wall);
        ASSERT_TRUE(r.Setup()) << r.error();
        EXPECT_EQ(r.engine().services().clock->Now().UtcTicks(), wall.UtcTicks());
        for (int f = 0; f < 600; ++f) ASSERT_TRUE(r.StepFrame());
        const std::int64_t stepped = r.engine().services().clock->Now().UtcTicks() - wall.UtcTicks();
        EXPECT_NEAR(static_cast<double>(stepped) / engine::DateTime::kTicksPerSecond, 10.0, 1e-3) << hour << ":59:55";
        EXPECT_EQ(r.engine().services().clock->Now().utcOffsetMinutes, 120);
    }
}

// The same run at two moments of the day gives the same line and the same
// ads: a player past the first run, from the title, for long enough that
// the level-end interstitial's 3 minutes pass more than once.
TEST_F(GameSessionRun, TheSameRunAtAnotherTimeOfDayGivesTheSameLineAndTheSameAds) {
    const auto run = [&](int hour) {
        const std::filesystem::path folder = dir / ("day" + std::to_string(hour));
        for (const double seconds : {1.0, 420.0}) {  // the first run only marks the first run done
            game::GameScene::ResetProcessState();
            RunOptions o;
            o.dataDir = folder;
            o.seconds = seconds;
            o.seed = 4;
            o.autoplaySkill = 1;
            GameSession r(o);
            engine::Services::Install<engine::FakeClock>(r.engine().services().clock,
                                                         engine::DateTime{2026, 6, 1, hour, 58, 0, 0, 60});
            EXPECT_TRUE(r.Setup()) << r.error();
            const std::string line = r.Run().ToJson();
            if (seconds > 1) {
                const std::string events = TempFolder::Read(folder / "analytics/first_service.jsonl");
                int interstitials = 0;
                for (std::size_t at = 0; (at = events.find("ad_show_LevelEndInterstitial", at)) != std::string::npos; ++at)
                    ++interstitials;
                return std::make_pair(line, interstitials);
            }
        }
        return std::make_pair(std::string(), 0);
    };
    const auto morning = run(3), night = run(23);
    EXPECT_EQ(morning.first, night.first);
    EXPECT_EQ(morning.second, night.second);
    EXPECT_GE(morning.second, 2) << "3 minutes between interstitials pass inside the run";
}

TEST_F(GameSessionRun, EveryRunEndsWithOneQuitWhetherItRanOrNot) {
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "run" : "never run");
        int quitting = 0;
        {
            GameSession r(NewRun(1, 0.1));
            ASSERT_TRUE(r.Setup()) << r.error();
            r.engine().services().application.quitting.Subscribe([&] { ++quitting; });
            if (run) {
                r.Run();
                EXPECT_EQ(quitting, 1) << "the run's end is the quit";
            }
        }
        EXPECT_EQ(quitting, 1);
    }
}

TEST_F(GameSessionRun, TheGameQuittingEndsTheRunAfterThatFrame) {
    GameSession r(NewRun(10, 0.1));
    ASSERT_TRUE(r.Setup()) << r.error();
    r.engine().CreateGameObject("quitter")->AddComponent<QuitAt>()->atFrame = 3;
    EXPECT_EQ(r.Run().frames, 3u);
    EXPECT_FALSE(r.StepFrame());
}

TEST_F(GameSessionRun, QuittingWaitsUntilTheSavesHandedToTheWriterAreWritten) {
    GameSession r(NewRun(10, 0.1));
    ASSERT_TRUE(r.Setup()) << r.error();
    // The save file's writes are held at a gate, as a slow disk would hold them.
    const std::string path = r.options().dataDir + "/SaveData/SaveGame.qv";
    auto& files = engine::Services::Install<save_test::ScriptedFiles>(r.engine().services().files);
    files.folders.insert(r.options().dataDir);
    files.gatedPath = path;
    files.Shut();
    ASSERT_TRUE(r.StepFrame());  // the controller loads and writes a new player's file
    files.WaitForWritesBegun(1);
    r.scene()->controller->incomeCoinsNum = 7;
    r.scene()->controller->SaveData();  // waits behind the first
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        files.Open();
    });
    r.Quit();
    EXPECT_EQ(files.landed.size(), 2u);
    EXPECT_EQ(files.files[path], SaveSystem::Serialize(SaveSystem::currentSaveData));
    opener.join();
}

TEST_F(GameSessionRun, ASecondGameOnTheSameDataFolderIsRefusedWhileTheFirstRuns) {
    const RunOptions o = NewRun(1, 0.1);
    {
        GameSession first(o);
        ASSERT_TRUE(first.Setup()) << first.error();
        GameSession second(o);
        EXPECT_FALSE(second.Setup());
        EXPECT_NE(second.error().find("the game is already running on the data folder \"" + o.dataDir + "\""),
                  std::string::npos)
            << second.error();
        (void)first.Run();
    }
    // The first one's end lets the folder go.
    game::GameScene::ResetProcessState();
    GameSession after(o);
    EXPECT_TRUE(after.Setup()) << after.error();
    // A run without a data folder keeps everything in memory and takes no lock.
    game::GameScene::ResetProcessState();
    RunOptions inMemory = NewRun(1, 0.1);
    inMemory.dataDir.clear();
    GameSession a(inMemory), b(inMemory);
    EXPECT_TRUE(a.Setup()) << a.error();
    EXPECT_TRUE(b.Setup()) << b.error();
}

TEST_F(GameSessionRun, ARecordingIsNotWrittenOverAFileOfTheDataFolderHoweverItIsNamed) {
    RunOptions o = NewRun(1, 0.1);
    {
        GameSession first(o);  // makes the save, so a link can point at it
        ASSERT_TRUE(first.Setup()) << first.error();
        (void)first.Run();
    }
    const std::string save = o.dataDir + "/SaveData/SaveGame.qv";
    const std::string saved = TempFolder::Read(save);
    ASSERT_FALSE(saved.empty());
    std::filesystem::create_symlink(save, dir / "link.replay");
    std::filesystem::create_hard_link(save, dir / "hard.replay");
    const std::string refused[] = {save, o.dataDir + "/SaveData/../SaveData/./SaveGame.qv", dir / "link.replay",
                                   dir / "hard.replay", save + ".bak", o.dataDir + "/settings.json",
                                   o.dataDir + "/analytics/first_service.jsonl", o.dataDir + "/analytics/any.jsonl"};
    for (const std::string& file : refused) {
        SCOPED_TRACE(file);
        game::GameScene::ResetProcessState();
        RunOptions r = o;
        r.recordFile = file;
        GameSession s(r);
        EXPECT_FALSE(s.Setup());
        EXPECT_EQ(s.error().rfind("--record: " + file + " is ", 0), 0u) << s.error();
    }
    EXPECT_EQ(TempFolder::Read(save), saved);
    game::GameScene::ResetProcessState();
    RunOptions fine = o;
    fine.recordFile = dir / "run.replay";
    GameSession s(fine);
    EXPECT_TRUE(s.Setup()) << s.error();
}
