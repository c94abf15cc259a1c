// When each wait resumes, start-to-first-wait, nesting, stopping, and
// routines ending with their host.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {
// Drives an Engine by hand in steps of 1/60 s and checks in which frame a coroutine resumes and
// what ends it. A routine does nothing until StartCoroutine, which runs it to its first wait; each
// Step then resumes those whose wait holds. Host supplies the usual probes, one counting
// resumptions and one noting the frame in which another routine ended. A randomised test holds the
// engine against a plain model of the same operations, and the last test nests routines up to
// 20000 deep.
constexpr float kDt = 1 / 60.f;

struct Host : Component {
    std::vector<std::string> log;
    std::uint64_t resumedAt = 0;
    // Counts before it waits, so *n is one for the start plus one for each resumption. It has no
    // end of its own: stopping it, or ending its host, is the only way out. The int must outlive
    // the running routine.
    Routine Count(int* n) {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    }
    // Runs `inner` and notes the frame in which it ended.
    Routine Wrap(Routine inner, std::uint64_t* frame) {
        // Control comes back in the same resume in which `inner` ends, so the frame noted is the
        // inner routine's last one, with no frame added by the wrapping.
        co_await inner;
        *frame = time().frameCount;
    }
};

struct RoutineTest : ::testing::Test {
    Engine e;
    // Declared after `e` because members are initialised in order of declaration and this
    // initialiser already uses the engine.
    Host* host = e.CreateGameObject("host")->AddComponent<Host>();
};
}  // namespace

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
    int n = 0;
    host->StartCoroutine(host->Count(&n));
    EXPECT_EQ(n, 1);
    e.Step(kDt);
    // One from the start and one from the step; the three frames below bring it to 5.
    EXPECT_EQ(n, 2);
    e.RunFrames(3, kDt);
    EXPECT_EQ(n, 5);
}

TEST(RoutineWaits, EachWaitResumesInTheFirstFrameInWhichItHolds) {
    // Each case waits once; frame 0 is "before the first step".
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures. That suits coroutines,
        // whose frame keeps copies of the parameters but not of a closure's captures, so the
        // engine comes in as a parameter.
        Routine (*make)(Engine&);
        std::uint64_t frame;
    };
    // With frames of 1/60 s, 1.5 s is 90 frames and 0.5 s is 30. Until resumes in the first frame
    // where its condition is true (7), While in the first where it is false (4).
    const Case cases[] = {
        {"next frame", [](Engine&) -> Routine { co_await NextFrame{}; }, 1},
        {"seconds: 1.5 s is 90 frames of 1/60 s", [](Engine&) -> Routine { co_await Seconds{1.5f}; }, 90},
        {"zero seconds still waits a frame", [](Engine&) -> Routine { co_await Seconds{0}; }, 1},
        {"real seconds", [](Engine&) -> Routine { co_await RealSeconds{0.5f}; }, 30},
        {"until", [](Engine& en) -> Routine { co_await Until{[&en] { return en.time().frameCount >= 7; }}; }, 7},
        {"while", [](Engine& en) -> Routine { co_await While{[&en] { return en.time().frameCount < 4; }}; }, 4},
        {"nested routine", [](Engine&) -> Routine {
             // The two inner waits end in frames 1 and 2. Returning to the outer routine costs no
             // frame, so the expected value is 2 and not 3.
             co_await [](/*nested*/) -> Routine { co_await NextFrame{}; co_await NextFrame{}; }();
         }, 2},
        {"end of frame: the end of the first frame", [](Engine&) -> Routine { co_await EndOfFrame{}; }, 1},
    };
    for (const auto& c : cases) {
        Engine e;
        auto* h = e.CreateGameObject("h")->AddComponent<Host>();
        // All ones means "not ended yet"; 0 would not do, since a routine that ends without
        // waiting notes frame 0.
        std::uint64_t at = ~0ull;
        h->StartCoroutine(h->Wrap(c.make(e), &at));
        // The cap of 400 frames is well beyond the longest case (90), so a wait that fails to end
        // gives a failed comparison instead of a hang.
        for (int i = 0; i < 400 && at == ~0ull; ++i) e.Step(kDt);
        EXPECT_EQ(at, c.frame) << c.name;
    }
}

TEST(RoutineWaits, ScaledSecondsStandStillAtTimeScaleZeroButRealSecondsRun) {
    Engine e;
    auto* h = e.CreateGameObject("h")->AddComponent<Host>();
    e.time().timeScale = 0;
    // Zero can stand for "not ended" here because both routines wait at least one frame.
    std::uint64_t scaled = 0, real = 0;
    h->StartCoroutine(h->Wrap([]() -> Routine { co_await Seconds{0.1f}; }(), &scaled));
    h->StartCoroutine(h->Wrap([]() -> Routine { co_await RealSeconds{0.1f}; }(), &real));
    // Twenty frames are about 0.33 s, more than three times the wait, so the scaled routine had
    // ample time to end had it been counting. The real one needs 0.1 s, which is 6 frames.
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
            // Update runs every frame; without the flag each frame would start another pair, and
            // the later ones would overwrite `at` and `endAt`.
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

// The end-of-frame pass is skipped while nothing waits for it: a routine that
// waits again from inside that pass, or one that starts waiting after frames
// with no such wait, must still be resumed at the end of its frame.
TEST_F(RoutineTest, EndOfFrameWaitsBegunInsideThePassOrAfterIdleFramesAreResumed) {
    struct Looper : Component {
        std::vector<std::uint64_t> ends;
        Routine EveryEnd() {
            for (int i = 0; i < 3; ++i) {
                // From the second round on, this wait begins inside the end-of-frame pass itself.
                // It must hold until the next frame's pass, giving 1, 2, 3 and not 1, 1, 1.
                co_await EndOfFrame{};
                ends.push_back(time().frameCount);
            }
        }
        Routine LaterEnd() {
            co_await NextFrame{};
            co_await NextFrame{};
            co_await EndOfFrame{};
            // The added 100 tells these entries from those of EveryEnd.
            ends.push_back(100 + time().frameCount);
        }
    };
    auto* l = e.CreateGameObject("l")->AddComponent<Looper>();
    l->StartCoroutine(l->EveryEnd());
    // Three frames more than the loop needs, so the last ones pass with no end-of-frame wait
    // pending.
    e.RunFrames(6, kDt);
    EXPECT_EQ(l->ends, (std::vector<std::uint64_t>{1, 2, 3}));
    l->ends.clear();
    const std::uint64_t now = e.time().frameCount;
    l->StartCoroutine(l->LaterEnd());  // three frames with no end-of-frame wait before it
    e.RunFrames(4, kDt);
    // `now` is 6. The two NextFrame waits end in frames 7 and 8, and the EndOfFrame wait begun in
    // frame 8 is met at the end of that same frame, so the entry is 108.
    EXPECT_EQ(l->ends, (std::vector<std::uint64_t>{100 + now + 2}));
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
    // Deactivating ends the routine at once, before any step, which is why `a` stays at the 1 it
    // got on starting.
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
    // Calling Count only creates the routine. The refused start must leave its body unrun, so `n`
    // stays 0 and the handle is invalid.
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
            // The routine ends its own host while it is itself executing. The call returns into
            // the body, which goes on to the next co_await, so its frame must not be freed before
            // then. The third increment is not reached.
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

TEST(RoutineBookkeeping, RandomStartsStopsAndHostChangesMatchAPlainModel) {
    // Each routine counts its resumptions and ends after `frames` more frames
    // (-1: never). The model says which are running and what each has counted.
    struct Counter : Component {
        Routine Run(int* n, int frames) {
            ++*n;
            // Compares with != so that -1 is not met and the loop goes on. With 0 the routine ends
            // inside StartCoroutine having counted 1; with 2 it ends in its second frame having
            // counted 3.
            for (int i = 0; i != frames; ++i) {
                co_await NextFrame{};
                ++*n;
            }
        }
    };
    struct Modelled {
        Coroutine handle;
        int host = 0;
        int left = 0;  // frames still to run; -1 for ever
        bool running = false;
        int count = 0;
    };
    constexpr int kHosts = 5;
    // The seed is fixed, so a failure comes back on every run with the same standard library, and
    // the traced run and op numbers find it again.
    std::mt19937 rng(11);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Engine e;
        std::vector<Ref<GameObject>> objects;
        // Raw pointers that die with their objects; they are used only after the matching Ref in
        // `objects` has tested live.
        std::vector<Counter*> hosts;
        std::vector<bool> doomed(kHosts, false);
        for (int h = 0; h < kHosts; ++h) {
            objects.emplace_back(e.CreateGameObject("h" + std::to_string(h)));
            hosts.push_back(objects.back()->AddComponent<Counter>());
        }
        std::deque<int> counts;  // stable addresses for the routines to count into
        std::vector<Modelled> model;
        const auto stopHost = [&](int h) {
            for (auto& m : model)
                if (m.host == h) m.running = false;
        };
        for (int op = 0; op < 300; ++op) {
            const int h = pick(kHosts);
            const bool live = static_cast<bool>(objects[static_cast<std::size_t>(h)]);
            switch (pick(6)) {
                // Two of the six cases start a routine, so starts outnumber each other kind of
                // operation.
                case 0:
                case 1:
                    if (live) {
                        const int frames = pick(4) == 0 ? -1 : pick(5);
                        // Must come before the start, since Run writes its first count at once.
                        // One entry goes in here and one into `model` below, which keeps counts[i]
                        // and model[i] about the same routine.
                        counts.push_back(0);
                        Modelled m;
                        m.host = h;
                        m.handle = hosts[static_cast<std::size_t>(h)]->StartCoroutine(
                            hosts[static_cast<std::size_t>(h)]->Run(&counts.back(), frames));
                        const bool active = objects[static_cast<std::size_t>(h)]->activeInHierarchy();
                        EXPECT_EQ(m.handle.valid(), active);
                        m.count = active ? 1 : 0;
                        m.left = frames;
                        // A routine of 0 frames has already ended by the time StartCoroutine
                        // returns, though its handle is valid and its count is 1.
                        m.running = active && frames != 0;
                        model.push_back(m);
                    }
                    break;
                case 2:
                    if (!model.empty()) {
                        Modelled& m = model[static_cast<std::size_t>(pick(static_cast<int>(model.size())))];
                        // The handle picked may belong to a routine that has already ended or been
                        // stopped; stopping it again must change nothing.
                        if (m.handle.valid()) e.routines().Stop(m.handle);
                        m.running = false;
                    }
                    break;
                case 3:
                    if (live) {
                        hosts[static_cast<std::size_t>(h)]->StopAllCoroutines();
                        stopHost(h);
                    }
                    break;
                case 4:
                    if (live) {
                        const bool on = !objects[static_cast<std::size_t>(h)]->activeSelf();
                        objects[static_cast<std::size_t>(h)]->SetActive(on);
                        // Only switching off touches the model: switching on revives no routine.
                        if (!on) stopHost(h);
                    }
                    break;
                case 5:
                    if (live && pick(4) == 0) {
                        e.Destroy(objects[static_cast<std::size_t>(h)].get());
                        doomed[static_cast<std::size_t>(h)] = true;  // its routines run until the frame ends
                    }
                    break;
            }
            // Steps about every third operation, so several starts, stops and host changes can
            // pile up between two frames.
            if (pick(3) == 0) {
                e.Step(kDt);
                for (auto& m : model) {
                    if (!m.running) continue;
                    ++m.count;
                    // With `left` at 1 this frame is the last: it is counted, then the routine
                    // ends. The test for > 0 keeps -1 from counting down.
                    if (m.left > 0 && --m.left == 0) m.running = false;
                }
                // Has to follow the counting above, because routines of a destroyed host still get
                // their resumption in this frame.
                for (int d = 0; d < kHosts; ++d)
                    if (doomed[static_cast<std::size_t>(d)]) {
                        stopHost(d);
                        doomed[static_cast<std::size_t>(d)] = false;
                    }
                std::size_t running = 0;
                for (const auto& m : model) running += m.running;
                ASSERT_EQ(e.routines().Count(), running) << "op " << op;  // the ended ones are swept
            }
            // Goes through ended routines as well, so one that resumed after its end would show as
            // a count too high.
            for (std::size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(model[i].handle.running(), model[i].running) << "routine " << i << ", op " << op;
                ASSERT_EQ(counts[i], model[i].count) << "routine " << i << ", op " << op;
            }
        }
    }
}

namespace {
// Nests `depth` routines; each logs its depth on entry and exit, the innermost
// waits `waits` frames. Entering and leaving a nested routine hands over
// without a wait, so a whole chain runs within one resume.
Routine Chain(int depth, int waits, std::vector<int>* log) {
    log->push_back(depth);
    // With depth 3 the log reads 3, 2, 1, -1, -2, -3: entries run outermost first, exits innermost
    // first.
    if (depth > 1) co_await Chain(depth - 1, waits, log);
    else
        for (int i = 0; i < waits; ++i) co_await NextFrame{};
    log->push_back(-depth);
}
}  // namespace

TEST(RoutineNesting, ChainsEnterAndLeaveInOrderWithinOneResumeAndDeepChainsDoNotGrowTheStack) {
    struct Case {
        int depth;
        int waits;
        std::uint64_t endFrame;  // the frame the outermost ends in
    };
    // 20000 levels: a resume that recursed per level would overflow the stack
    // (the hand-over is a loop, as symmetric transfer was).
    for (const Case c : {Case{1, 0, 0}, Case{3, 0, 0}, Case{3, 2, 2}, Case{20000, 0, 0}, Case{20000, 1, 1}}) {
        Engine e;
        auto* h = e.CreateGameObject("h")->AddComponent<Host>();
        std::vector<int> log;
        std::uint64_t at = ~0ull;
        Coroutine handle = h->StartCoroutine(h->Wrap(Chain(c.depth, c.waits, &log), &at));
        for (int i = 0; i < 5 && at == ~0ull; ++i) e.Step(kDt);
        EXPECT_EQ(at, c.endFrame) << "depth " << c.depth << ", waits " << c.waits;
        EXPECT_FALSE(handle.running());
        // Asserted, not expected, because the loop below indexes the log up to twice the depth.
        ASSERT_EQ(log.size(), 2u * static_cast<std::size_t>(c.depth));
        bool ordered = true;
        for (int i = 0; i < c.depth; ++i) {
            ordered &= log[static_cast<std::size_t>(i)] == c.depth - i;
            ordered &= log[static_cast<std::size_t>(c.depth + i)] == -(i + 1);
        }
        EXPECT_TRUE(ordered) << "depth " << c.depth;
        // Gives the engine one more frame to sweep the ended routine before the count is read.
        e.Step(kDt);
        EXPECT_EQ(e.routines().Count(), 0u);
    }
}
