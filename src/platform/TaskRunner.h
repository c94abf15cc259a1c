// The engine's one runner for background work (the save's writes, the
// analytics appends and their dependency check, the simulated ad network's
// deliveries, replays written at a level's end).
//
// Work is posted to a lane: the tasks of one lane run one at a time, in the
// order they were posted; tasks of different lanes may run side by side.
//
//   mode      where tasks run
//   threads   on worker threads (started on the first post), natively
//   pumped    on the main loop: Pump runs what is waiting, and every wait
//             runs the work it waits for inline. For hosts without threads
//             (a browser page without SharedArrayBuffer); selectable natively
//             so tests cover it.
//
// The engine pumps its runner at one fixed point: the last phase of each
// frame ("tasks"), after the destruction flush, so what a frame submitted is
// done by the end of that frame.
//
//   auto& tasks = *engine.services().tasks;
//   const TaskRunner::Lane lane = tasks.NewLane();
//   const TaskRunner::Ticket t = tasks.Post(lane, [] { /* off the frame */ });
//   tasks.Wait(t);       // that task (and the lane's earlier ones) is done
//   tasks.WaitAll();     // barrier: everything posted so far is done
//
// A task must not wait on its own lane, nor call WaitAll (in threads mode
// that never returns). Any thread may post and wait.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class TaskRunner {
public:
    enum class Mode { threads, pumped };
    // Pumped where the build has no threads (emscripten without pthreads), else threads.
    static Mode DefaultMode();
    // False in a build without threads: there every runner is pumped, whatever mode it is given.
    static bool ThreadsAvailable();
    // "threads", "pumped".
    static const char* ModeName(Mode mode);

    struct Lane {
        std::uint32_t id = 0;  ///< 0: no lane yet (NewLane gives 1 and up)
        explicit operator bool() const { return id != 0; }
    };
    struct Ticket {
        std::uint32_t lane = 0;
        std::uint64_t seq = 0;  ///< the task's place in its lane, from 1; 0: nothing to wait for
    };

    explicit TaskRunner(Mode mode = DefaultMode(), std::size_t workers = kDefaultWorkers);
    // Runs (pumped) or finishes (threads) every task posted, then ends the workers.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    static constexpr std::size_t kDefaultWorkers = 2;

    Mode mode() const { return mode_; }
    bool pumped() const { return mode_ == Mode::pumped; }

    // A new serial lane.
    Lane NewLane();
    // Queues `task` on `lane`. A task's exception is caught and logged as an error.
    Ticket Post(Lane lane, std::function<void()> task);
    // Returns once the task of `ticket` and the earlier ones of its lane are done.
    void Wait(Ticket ticket);
    // Returns once every task posted to `lane` so far is done.
    void WaitLane(Lane lane);
    // Returns once every task posted so far, on every lane, is done.
    void WaitAll();
    // Pumped: runs the tasks waiting when it is called (not those they post),
    // lane by lane, each lane's in post order; returns how many ran. Threads: does nothing, returns 0.
    std::size_t Pump();
    // Tasks posted and not yet done.
    std::size_t pending() const;
    // Worker threads started so far (0 in pumped mode, and until the first post).
    std::size_t workersStarted() const;

private:
    struct Queued {
        std::uint32_t lane = 0;
        std::uint64_t seq = 0;
        std::function<void()> task;
    };
    struct LaneState {
        std::vector<Queued> queue;  // waiting, oldest first from `head`; keeps its memory
        std::size_t head = 0;
        std::uint64_t posted = 0;   // seq of the last task posted
        std::uint64_t done = 0;     // seq of the last task finished
        bool running = false;       // a task of this lane is running
        bool ready = false;         // listed in ready_ (threads)
    };
    LaneState& StateOf(std::uint32_t lane);
    // Takes the lane's next task (the lock held); the lane is marked running.
    Queued TakeNext(LaneState& s);
    void Finish(LaneState& s, Queued& q);  // the lock held
    static void Run(Queued& q);
    // Pumped: runs `lane`'s tasks inline until its done count reaches `seq`.
    std::size_t RunInline(std::unique_lock<std::mutex>& lock, std::uint32_t lane, std::uint64_t seq);
    void WorkerLoop();
    void StartWorkers();

    const Mode mode_;
    const std::size_t workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a lane became ready, or stop
    std::condition_variable done_;  // a task finished
    std::vector<std::unique_ptr<LaneState>> lanes_;  // by id - 1
    std::vector<std::uint32_t> ready_;  // threads: lanes with work and no task running, oldest first
    std::size_t pending_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
