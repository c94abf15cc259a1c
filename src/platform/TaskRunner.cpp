// The task runner's lanes, its workers and its pumped mode.
#include "TaskRunner.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "Log.h"

namespace engine {

namespace {
// A wasm build without pthreads has no threads at all: creating one throws.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

TaskRunner::Mode TaskRunner::DefaultMode() { return kThreads ? Mode::threads : Mode::pumped; }

bool TaskRunner::ThreadsAvailable() { return kThreads; }

const char* TaskRunner::ModeName(Mode mode) { return mode == Mode::pumped ? "pumped" : "threads"; }

TaskRunner::TaskRunner(Mode mode, std::size_t workers)
    : mode_(kThreads ? mode : Mode::pumped), workerCount_(std::max<std::size_t>(1, workers)) {}

TaskRunner::~TaskRunner() {
    WaitAll();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : workers_) t.join();
}

TaskRunner::Lane TaskRunner::NewLane() {
    std::lock_guard lock(mutex_);
    lanes_.push_back(std::make_unique<LaneState>());
    return Lane{static_cast<std::uint32_t>(lanes_.size())};
}

TaskRunner::LaneState& TaskRunner::StateOf(std::uint32_t lane) {
    assert(lane >= 1 && lane <= lanes_.size() && "a lane of this runner");
    return *lanes_[lane - 1];
}

TaskRunner::Ticket TaskRunner::Post(Lane lane, std::function<void()> task) {
    std::unique_lock lock(mutex_);
    LaneState& s = StateOf(lane.id);
    const Ticket t{lane.id, ++s.posted};
    s.queue.push_back(Queued{lane.id, t.seq, std::move(task)});
    ++pending_;
    if (mode_ == Mode::threads) {
        if (workers_.empty()) StartWorkers();
        if (!s.running && !s.ready) {
            s.ready = true;
            ready_.push_back(lane.id);
            lock.unlock();
            work_.notify_one();
        }
    }
    return t;
}

void TaskRunner::StartWorkers() {
    // Compiled out without threads, so the module holds no thread creation at all.
    if constexpr (kThreads)
        for (std::size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

TaskRunner::Queued TaskRunner::TakeNext(LaneState& s) {
    Queued q = std::move(s.queue[s.head++]);
    if (s.head == s.queue.size()) {
        s.queue.clear();  // keeps its memory: a steady stream of posts allocates nothing here
        s.head = 0;
    }
    s.running = true;
    return q;
}

void TaskRunner::Run(Queued& q) {
    try {
        if (q.task) q.task();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("TaskRunner: a task failed: ") + e.what());
    } catch (...) {
        Debug::LogError("TaskRunner: a task failed with an unknown exception");
    }
    q.task = nullptr;  // what it captured goes now, not at the next task
}

void TaskRunner::Finish(LaneState& s, Queued& q) {
    s.done = q.seq;
    s.running = false;
    --pending_;
    if (mode_ == Mode::threads && s.head < s.queue.size() && !s.ready) {
        s.ready = true;
        ready_.push_back(q.lane);
        work_.notify_one();
    }
    done_.notify_all();
}

void TaskRunner::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !ready_.empty(); });
        if (ready_.empty()) return;  // stop, and nothing left
        const std::uint32_t lane = ready_.front();
        ready_.erase(ready_.begin());
        LaneState& s = StateOf(lane);
        s.ready = false;
        Queued q = TakeNext(s);
        lock.unlock();
        Run(q);
        lock.lock();
        Finish(s, q);
    }
}

std::size_t TaskRunner::RunInline(std::unique_lock<std::mutex>& lock, std::uint32_t lane, std::uint64_t seq) {
    LaneState& s = StateOf(lane);
    std::size_t ran = 0;
    while (s.done < seq) {
        // A task waiting for a later one of its own lane would wait for ever.
        assert(!s.running && "a task must not wait on its own lane");
        if (s.running || s.head == s.queue.size()) break;
        Queued q = TakeNext(s);
        lock.unlock();
        Run(q);
        lock.lock();
        Finish(s, q);
        ++ran;
    }
    return ran;
}

void TaskRunner::Wait(Ticket ticket) {
    if (ticket.seq == 0) return;
    std::unique_lock lock(mutex_);
    if (mode_ == Mode::pumped) {
        RunInline(lock, ticket.lane, ticket.seq);
        return;
    }
    LaneState& s = StateOf(ticket.lane);
    done_.wait(lock, [&] { return s.done >= ticket.seq; });
}

void TaskRunner::WaitLane(Lane lane) {
    std::uint64_t seq;
    {
        std::lock_guard lock(mutex_);
        seq = StateOf(lane.id).posted;
    }
    Wait(Ticket{lane.id, seq});
}

void TaskRunner::WaitAll() {
    std::vector<std::uint64_t> posted;
    {
        std::lock_guard lock(mutex_);
        if (pending_ == 0) return;  // idle: no memory, no waiting
        for (const auto& s : lanes_) posted.push_back(s->posted);
    }
    for (std::size_t i = 0; i < posted.size(); ++i) Wait(Ticket{static_cast<std::uint32_t>(i + 1), posted[i]});
}

std::size_t TaskRunner::Pump() {
    if (mode_ != Mode::pumped) return 0;
    std::unique_lock lock(mutex_);
    if (pending_ == 0) return 0;  // idle: no lock held long, nothing touched
    // Lane by lane, each in post order; what these tasks post waits for the next pump.
    std::size_t ran = 0;
    const std::size_t lanes = lanes_.size();
    for (std::size_t i = 0; i < lanes; ++i) {
        const std::uint64_t upTo = lanes_[i]->posted;
        if (!lanes_[i]->running) ran += RunInline(lock, static_cast<std::uint32_t>(i + 1), upTo);
    }
    return ran;
}

std::size_t TaskRunner::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::size_t TaskRunner::workersStarted() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

}  // namespace engine
