// The headless runner: how many frames a run takes, when scripted taps are
// seen and where, that same options give the same run, and the demo scene
// answering taps and the bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/DemoScene.h"
#include "game/DemoWalker.h"
#include "game/HeadlessRunner.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

using game::HeadlessRunner;
using game::RunOptions;

namespace {

// Records the frame and position of every touch that began.
struct TouchProbe : engine::Component {
    std::vector<std::uint64_t> frames;
    std::vector<engine::Vec2> positions;
    // Runs inside the frame being stepped, so frameCount is that frame's own number and the first
    // frame records 1. Two touches that begin in one frame give two entries with the same number.
    void Update() override {
        const engine::Input& in = engine().input();
        for (int i = 0; i < in.touchCount(); ++i)
            if (in.GetTouch(i).phase == engine::TouchPhase::Began) {
                frames.push_back(time().frameCount);
                positions.push_back(in.GetTouch(i).position);
            }
    }
};

// Leaving dt empty keeps the runner's own frame time, which the first test expects to be 1/60 s.
// No level is set, so these runs play the demo scene.
RunOptions Options(double seconds, std::optional<double> dt, const char* taps = "") {
    RunOptions o;
    o.seconds = seconds;
    o.frameTime = dt;
    o.taps = game::TapScript::Parse(taps).taps;
    return o;
}

}  // namespace

TEST(HeadlessRunner, StepsEnoughFramesToCoverTheSecondsAsked) {
    // The frame count is the time divided by the frame time, rounded up: 0.25 / 0.1 = 2.5 gives 3
    // and 0.01 / 0.1 gives 1. Quotients that come out whole, such as 1 / 0.1 = 10, must not gain a
    // frame through rounding errors.
    struct Case {
        double seconds;
        std::optional<double> dt;
        std::uint64_t frames;
    } cases[] = {{10, std::nullopt, 600}, {1, 1 / 60.0, 60}, {1, 0.1, 10}, {0.25, 0.1, 3}, {0.01, 0.1, 1}, {3, 0.02, 150}};
    for (const Case& c : cases) {
        HeadlessRunner r(Options(c.seconds, c.dt));
        ASSERT_TRUE(r.Setup()) << r.error();
        const game::RunSummary s = r.Run();
        EXPECT_EQ(s.frames, c.frames) << c.seconds;
        EXPECT_EQ(r.engine().time().frameCount, c.frames) << c.seconds;
        // The time reported is that of the frames stepped, not the time asked for: 0.25 s at 0.1 s
        // a frame reports 0.3.
        EXPECT_NEAR(s.seconds, c.frames * c.dt.value_or(1 / 60.0), 1e-9) << c.seconds;
        EXPECT_EQ(s.result, "timeout");
        EXPECT_FALSE(r.StepFrame());
    }
}

TEST(HeadlessRunner, FeedsEachTapInTheFirstFrameWhoseTimeReachesIt) {
    // Frame n ends at n * 0.1 s, and a tap belongs to the first n whose time is not below its own:
    // 0.5 falls on frame 5, 0.51 has to wait for frame 6 at 0.6 s. A tap at 0 still needs a frame
    // to be seen in, so it lands in frame 1.
    struct Case {
        const char* taps;
        std::vector<std::uint64_t> frames;
    } cases[] = {
        {"L@0", {1}}, {"L@0.05", {1}}, {"L@0.5", {5}}, {"L@0.51", {6}}, {"L@1", {10}},
        {"L@0.3,R@0.3", {3, 3}},  // two fingers in one frame
    };
    for (const Case& c : cases) {
        HeadlessRunner r(Options(1, 0.1, c.taps));
        ASSERT_TRUE(r.Setup()) << r.error();
        // The probe joins after Setup and before Run, so that it is there for frame 1.
        auto* probe = r.engine().CreateGameObject("probe")->AddComponent<TouchProbe>();
        r.Run();
        EXPECT_EQ(probe->frames, c.frames) << c.taps;
    }
}

TEST(HeadlessRunner, MapsReferencePixelsToTheScreen) {
    HeadlessRunner r(Options(1, 0.1, "P@0.1:960:270,L@0.2,R@0.3"));
    ASSERT_TRUE(r.Setup());
    // The size changes after the taps were parsed and before they are fed, so the mapping has to
    // happen at feeding time. Script positions are in 1920x1080 pixels, here halved: 960:270
    // becomes (480, 135), L at (240, 540) becomes (120, 270) and R at (1680, 540) becomes (840,
    // 270).
    r.engine().input().screenWidth = 960;
    r.engine().input().screenHeight = 540;
    auto* probe = r.engine().CreateGameObject("probe")->AddComponent<TouchProbe>();
    r.Run();
    ASSERT_EQ(probe->positions.size(), 3u);
    EXPECT_EQ(probe->positions[0], engine::Vec2(480, 135));
    EXPECT_EQ(probe->positions[1], engine::Vec2(120, 270));
    EXPECT_EQ(probe->positions[2], engine::Vec2(840, 270));
}

TEST(HeadlessRunner, RefusesADataFolderThatIsAFileAndCreatesAMissingOne) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto base = std::filesystem::temp_directory_path() / ("fightgame-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    std::ofstream(base / "file") << "x";

    RunOptions bad = Options(1, 0.1);
    bad.dataDir = (base / "file").string();
    HeadlessRunner r(bad);
    EXPECT_FALSE(r.Setup());
    EXPECT_NE(r.error().find(bad.dataDir), std::string::npos) << r.error();

    RunOptions good = Options(1, 0.1);
    // Neither a nor b exists yet, so Setup has to create the parent as well.
    good.dataDir = (base / "a" / "b").string();
    HeadlessRunner ok(good);
    EXPECT_TRUE(ok.Setup()) << ok.error();
    EXPECT_TRUE(std::filesystem::is_directory(good.dataDir));
    std::filesystem::remove_all(base);
}

TEST(HeadlessRunner, RefusesToStartOnABrokenLayerMatrixOrOneWhoseNamesDisagreeNamingTheFile) {
    // The first file names a layer that does not exist. The second is well formed but gives Enemy
    // a number that disagrees with the code's, so its message must name the key too.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"collisions\": [ {\"layer\": \"Nobody\", \"only\": []} ]}", "physics.json"},
        {"{\"layers\": {\"Enemy\": 8}}", "physics.json: layers.Enemy: layer 8 in the file"},
    };
    for (auto [text, expected] : cases) {
        const auto dir = std::filesystem::temp_directory_path() / ("fightgame-authored-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "physics.json") << text;
        RunOptions o = Options(1, 0.1);
        o.authoredDir = dir.string();
        HeadlessRunner r(o);
        EXPECT_FALSE(r.Setup()) << text;
        EXPECT_NE(r.error().find(expected), std::string::npos) << r.error();
        // Both cases use the same folder name, so it is cleared before the next one writes its
        // file.
        std::filesystem::remove_all(dir);
    }
}

TEST(HeadlessRunner, DemoWalkersGoBackOnATapInReachAndTheOtherSideMisses) {
    // Spawned 10 units out at 3 units/s, a walker's trigger enters the reach
    // zone (4 units wide beside the hero's body) at 1.83 s and the body at 3 s.
    HeadlessRunner r(Options(2.8, 0.1, "R@1,L@2.5"));
    ASSERT_TRUE(r.Setup());
    game::DemoScene* demo = r.demo();
    ASSERT_NE(demo, nullptr);
    // Without the random spread both walkers start exactly 10 units out, which the times above
    // rely on.
    for (auto& w : demo->walkers) w->spawnSpread = 0;
    r.Run();
    EXPECT_EQ(demo->taps, 2);
    EXPECT_EQ(demo->misses, 1);
    EXPECT_EQ(demo->walkers[0]->sentBack, 1);
    EXPECT_EQ(demo->walkers[1]->sentBack, 0);
    EXPECT_TRUE(demo->walkers[1]->inReach);
    EXPECT_FALSE(demo->walkers[0]->inReach);
    EXPECT_LT(demo->walkers[0]->gameObject().position().x, -8.0f);  // walking in again from the spawn
    EXPECT_EQ(demo->walkers[0]->strikes + demo->walkers[1]->strikes, 0);
}

TEST(HeadlessRunner, WalkersStrikeWithoutTapsAndAPerfectBotStopsThem) {
    // Ten seconds leave plenty of time after the first arrival at about 3 s, so both sides get to
    // strike an idle hero.
    HeadlessRunner idle(Options(10, std::nullopt));
    ASSERT_TRUE(idle.Setup());
    idle.Run();
    EXPECT_GT(idle.demo()->walkers[0]->strikes, 0);
    EXPECT_GT(idle.demo()->walkers[1]->strikes, 0);

    RunOptions o = Options(10, std::nullopt);
    o.autoplaySkill = 1;
    HeadlessRunner bot(o);
    ASSERT_TRUE(bot.Setup());
    bot.Run();
    EXPECT_EQ(bot.demo()->walkers[0]->strikes + bot.demo()->walkers[1]->strikes, 0);
    EXPECT_GT(bot.demo()->walkers[0]->sentBack, 0);
    EXPECT_EQ(bot.demo()->misses, 0);
}

TEST(HeadlessRunner, SameOptionsAndSeedGiveTheSameRunAndTheSeedMatters) {
    // Turns a whole run into one string: the summary, the demo's counters and a walker's final x.
    // The position is there because it can differ between seeds even when the counters happen to
    // agree.
    auto run = [](std::uint64_t seed) {
        RunOptions o = Options(20, std::nullopt, "L@3,R@3.1,P@5:100:100,R@7");
        o.seed = seed;
        o.autoplaySkill = 0.5f;
        HeadlessRunner r(o);
        EXPECT_TRUE(r.Setup());
        const std::string json = r.Run().ToJson();
        const auto* d = r.demo();
        return json + " " + std::to_string(d->taps) + " " + std::to_string(d->misses) + " " +
               std::to_string(d->walkers[0]->strikes) + " " + std::to_string(d->walkers[1]->sentBack) + " " +
               std::to_string(d->walkers[1]->gameObject().position().x);
    };
    // Two separate runners are compared, so this also fails if a run leaves something behind that
    // changes the next.
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));  // the spawn points are drawn from the seeded source
}
