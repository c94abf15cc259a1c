// The engine's task runner in both modes: a lane's tasks in order, waits that
// return once their work is done (and, pumped, do it inline), the barrier,
// the engine's task phase, lanes that do not hold each other up, and a task
// that throws.
#include "platform/TaskRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

using engine::TaskRunner;

namespace {

struct Mode {
    const char* name;
    TaskRunner::Mode mode;
};
const Mode kModes[] = {{"threads", TaskRunner::Mode::threads}, {"pumped", TaskRunner::Mode::pumped}};

// Posts from its Update, as game code does.
struct Poster : engine::Component {
    std::shared_ptr<TaskRunner> tasks;
    TaskRunner::Lane lane;
    std::vector<int>* ran = nullptr;
    int next = 0;
    void Update() override {
        const int n = next++;
        tasks->Post(lane, [r = ran, n] { r->push_back(n); });
    }
};

}  // namespace

TEST(TaskRunner, ALanesTasksRunInOrderAndEachWaitReturnsOnceItsWorkIsDone) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        TaskRunner tasks(m.mode);
        const auto lane = tasks.NewLane();
        // One lane: its tasks never run at once, so each writes its own slot
        // in turn. Until WaitAll, only what a wait returned for is read: the
        // worker may still be writing the later slots.
        std::array<int, 5> ran{};
        std::atomic<int> count{0};
        std::atomic<bool> offMain{false};
        const auto main = std::this_thread::get_id();
        TaskRunner::Ticket third;
        for (int i = 0; i < 5; ++i) {
            const auto t = tasks.Post(lane, [&, i] {
                ran[static_cast<std::size_t>(count.load())] = i;
                ++count;
                if (std::this_thread::get_id() != main) offMain = true;
            });
            if (i == 2) third = t;
        }
        tasks.Wait(third);
        ASSERT_GE(count.load(), 3);
        EXPECT_EQ((std::vector<int>(ran.begin(), ran.begin() + 3)), (std::vector<int>{0, 1, 2}));
        if (m.mode == TaskRunner::Mode::pumped) {
            EXPECT_EQ(count.load(), 3) << "a wait runs only what it waits for";
        }
        tasks.WaitAll();
        EXPECT_EQ(count.load(), 5);
        EXPECT_EQ((std::vector<int>(ran.begin(), ran.end())), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(tasks.pending(), 0u);
        EXPECT_EQ(offMain, m.mode == TaskRunner::Mode::threads);
        EXPECT_EQ(tasks.workersStarted() > 0, m.mode == TaskRunner::Mode::threads);
    }
}

TEST(TaskRunner, PumpedTasksWaitForThePumpWhichRunsOnlyThoseWaitingWhenItIsCalled) {
    TaskRunner tasks(TaskRunner::Mode::pumped);
    const auto a = tasks.NewLane(), b = tasks.NewLane();
    std::vector<std::string> ran;
    tasks.Post(a, [&] {
        ran.push_back("a1");
        tasks.Post(a, [&] { ran.push_back("a2"); });  // posted by a task: the next pump
    });
    tasks.Post(b, [&] { ran.push_back("b1"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the pump";
    EXPECT_EQ(tasks.Pump(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(tasks.pending(), 1u);
    EXPECT_EQ(tasks.Pump(), 1u);
    EXPECT_EQ(tasks.Pump(), 0u);
    EXPECT_EQ(ran.back(), "a2");
    EXPECT_EQ(tasks.workersStarted(), 0u);
}

TEST(TaskRunner, TheEngineRunsAPumpedRunnersWorkAtTheEndOfEachFrame) {
    engine::Engine e;
    auto tasks = std::make_shared<TaskRunner>(TaskRunner::Mode::pumped);
    e.services().tasks = tasks;
    std::vector<int> ran;
    auto* p = e.CreateGameObject("poster")->AddComponent<Poster>();
    p->tasks = tasks;
    p->lane = tasks->NewLane();
    p->ran = &ran;
    e.Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<int>{0})) << "the frame's post is done by the frame's end";
    e.Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(tasks->pending(), 0u);
}

TEST(TaskRunner, ASlowTaskOnOneLaneDoesNotHoldUpAnotherLane) {
    TaskRunner tasks(TaskRunner::Mode::threads);
    const auto slow = tasks.NewLane(), quick = tasks.NewLane();
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    tasks.Post(slow, [&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return open; });
    });
    bool quickRan = false;
    tasks.Wait(tasks.Post(quick, [&] { quickRan = true; }));  // returns although the slow one waits
    EXPECT_TRUE(quickRan);
    {
        std::lock_guard lock(m);
        open = true;
    }
    cv.notify_all();
    tasks.WaitAll();
    EXPECT_EQ(tasks.pending(), 0u);
}

TEST(TaskRunner, ATaskThatThrowsIsLoggedAndTheLaneGoesOn) {
    engine::Debug::Clear();
    engine::Debug::SetEcho(false);
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        TaskRunner tasks(m.mode);
        const auto lane = tasks.NewLane();
        bool after = false;
        tasks.Post(lane, [] { throw std::runtime_error("disk on fire"); });
        tasks.Post(lane, [&] { after = true; });
        tasks.WaitLane(lane);
        EXPECT_TRUE(after);
    }
    ASSERT_EQ(engine::Debug::ErrorLines().size(), 2u);
    EXPECT_EQ(engine::Debug::ErrorLines()[0], "TaskRunner: a task failed: disk on fire");
    engine::Debug::SetEcho(true);
}

TEST(TaskRunner, DestroyingTheRunnerFinishesWhatWasPosted) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        std::atomic<int> ran{0};
        {
            TaskRunner tasks(m.mode);
            const auto lane = tasks.NewLane();
            for (int i = 0; i < 10; ++i) tasks.Post(lane, [&] { ++ran; });
        }
        EXPECT_EQ(ran, 10);
    }
}
