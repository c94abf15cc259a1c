// When each wait resumes, start-to-first-wait, nesting, stopping, and
// routines ending with their host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

struct Host : Component {
    std::vector<std::string> log;
    std::uint64_t resumedAt = 0;
    Routine Count(int* n) {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    }
    // Runs `inner` and notes the frame in which it ended.
    Routine Wrap(Routine inner, std::uint64_t* frame) {
        co_await inner;
        *frame = time().frameCount;
    }
};

struct RoutineTest : ::testing::Test {
    Engine e;
    Host* host = e.CreateGameObject("host")->AddComponent<Host>();
};
}  // namespace

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
    int n = 0;
    host->StartCoroutine(host->Count(&n));
    EXPECT_EQ(n, 1);
    e.Step(kDt);
    EXPECT_EQ(n, 2);
    e.RunFrames(3, kDt);
    EXPECT_EQ(n, 5);
}

TEST(RoutineWaits, EachWaitResumesInTheFirstFrameInWhichItHolds) {
    // Each case waits once; frame 0 is "before the first step".
    struct Case {
        const char* name;
        Routine (*make)(Engine&);
        std::uint64_t frame;
    };
    const Case cases[] = {
        {"next frame", [](Engine&) -> Routine { co_await NextFrame{}; }, 1},
        {"seconds: 1.5 s is 90 frames of 1/60 s", [](Engine&) -> Routine { co_await Seconds{1.5f}; }, 90},
        {"zero seconds still waits a frame", [](Engine&) -> Routine { co_await Seconds{0}; }, 1},
        {"real seconds", [](Engine&) -> Routine { co_await RealSeconds{0.5f}; }, 30},
        {"until", [](Engine& en) -> Routine { co_await Until{[&en] { return en.time().frameCount >= 7; }}; }, 7},
        {"while", [](Engine& en) -> Routine { co_await While{[&en] { return en.time().frameCount < 4; }}; }, 4},
        {"nested routine", [](Engine&) -> Routine {
             co_await [](/*nested*/) -> Routine { co_await NextFrame{}; co_await NextFrame{}; }();
         }, 2},
        {"end of frame: the end of the first frame", [](Engine&) -> Routine { co_await EndOfFrame{}; }, 1},
    };
    for (const auto& c : cases) {
        Engine e;
        auto* h = e.CreateGameObject("h")->AddComponent<Host>();
        std::uint64_t at = ~0ull;
        h->StartCoroutine(h->Wrap(c.make(e), &at));
        for (int i = 0; i < 400 && at == ~0ull; ++i) e.Step(kDt);
        EXPECT_EQ(at, c.frame) << c.name;
    }
}

TEST(RoutineWaits, ScaledSecondsStandStillAtTimeScaleZeroButRealSecondsRun) {
    Engine e;
    auto* h = e.CreateGameObject("h")->AddComponent<Host>();
    e.time().timeScale = 0;
    std::uint64_t scaled = 0, real = 0;
    h->StartCoroutine(h->Wrap([]() -> Routine { co_await Seconds{0.1f}; }(), &scaled));
    h->StartCoroutine(h->Wrap([]() -> Routine { co_await RealSeconds{0.1f}; }(), &real));
    e.RunFrames(20, kDt);
    EXPECT_EQ(scaled, 0u);
    EXPECT_EQ(real, 6u);
}

TEST_F(RoutineTest, AWaitBegunDuringUpdateIsCheckedFromTheNextFrameButEndOfFrameComesTheSameFrame) {
    struct Starter : Component {
        std::uint64_t at = 0;
        bool started = false;
        Routine Once() {
            co_await NextFrame{};
            at = time().frameCount;
        }
        std::uint64_t endAt = 0;
        Routine AtEnd() {
            co_await EndOfFrame{};
            endAt = time().frameCount;
        }
        void Update() override {
            if (!started) {
                StartCoroutine(Once());
                StartCoroutine(AtEnd());
            }
            started = true;
        }
    };
    auto* s = e.CreateGameObject("s")->AddComponent<Starter>();
    e.Step(kDt);  // starts in Update of frame 1; the routine phase of frame 1 must skip it
    EXPECT_EQ(s->at, 0u);
    EXPECT_EQ(s->endAt, 1u);
    e.Step(kDt);
    EXPECT_EQ(s->at, 2u);
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
    int n = 0;
    Coroutine c = host->StartCoroutine(host->Count(&n));
    EXPECT_TRUE(c.running());
    host->StopCoroutine(c);
    e.RunFrames(3, kDt);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(c.running());
}

TEST_F(RoutineTest, ARoutineEndsWhenItsHostIsMadeInactiveOrDestroyed) {
    int a = 0, b = 0;
    auto* other = e.CreateGameObject("other")->AddComponent<Host>();
    host->StartCoroutine(host->Count(&a));
    other->StartCoroutine(other->Count(&b));
    host->gameObject().SetActive(false);
    e.Destroy(&other->gameObject());
    e.RunFrames(3, kDt);
    host->gameObject().SetActive(true);  // reactivating does not bring it back
    e.RunFrames(3, kDt);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // destruction waits for the end of frame 1, so it ran once more
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    int n = 0;
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Count(&n)).valid());
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnHost) {
    struct SelfStop : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame{};
            ++steps;
            gameObject().SetActive(false);
            co_await NextFrame{};
            ++steps;
        }
    };
    auto* s = e.CreateGameObject("s")->AddComponent<SelfStop>();
    s->StartCoroutine(s->Run());
    e.RunFrames(4, kDt);
    EXPECT_EQ(s->steps, 2);
}
