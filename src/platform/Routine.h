// Timed routines on C++20 coroutines.
//
// A routine is a member function returning Routine, started with
// Component::StartCoroutine. Starting runs it at once up to its first wait.
// The waits:
//   co_await NextFrame{};        resumes in the next frame, after Update
//   co_await EndOfFrame{};       resumes after this frame is drawn
//   co_await Seconds{s};         s seconds of scaled time have passed
//   co_await RealSeconds{s};     s seconds of real (unscaled) time have passed
//   co_await Until{pred};        pred() holds   (checked once per frame)
//   co_await While{pred};        pred() no longer holds
//   co_await OtherRoutine();     the nested routine has run to its end
// Every wait except EndOfFrame is checked once per frame after Update, from
// the frame after the one in which it began, and resumes in the first frame in
// which it holds. A routine ends when its host component is destroyed or its
// object made inactive, or when stopped through its Coroutine handle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Time.h"

namespace engine {

class Component;
struct Time;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> pred;
};
struct While {
    std::function<bool()> pred;
};

class RoutineScheduler;
namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While };

// One started routine: the root frame, the frame currently waiting and what it waits on.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* host = nullptr;  // null once the host is gone
    // The host's routines form a list through their states, so stopping a
    // host's routines walks only its own.
    RoutineState* prevOfHost = nullptr;
    RoutineState* nextOfHost = nullptr;
    const std::function<bool()>* pred = nullptr;  // lives in the waiting frame
    double until = 0;
    std::uint64_t setFrame = 0;
    std::uint64_t id = 0;  // start order, which is also the order of the scheduler's list
    WaitKind wait = WaitKind::None;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    // The frame in `leaf` is to run next, in the same resume: a nested routine
    // starting or ending hands over through the scheduler rather than by
    // symmetric transfer, which would need tail calls (a wasm engine without
    // them refuses the module).
    bool handOver = false;
    bool queued = false;  // in the scheduler's list of frames to free
    bool freed = false;   // frame freed; the state leaves the list at the next compaction
    RoutineScheduler* scheduler = nullptr;
};

// Waits record what they need in the state and park the frame.
struct WaitAwaiter {
    RoutineState* state;
    WaitKind kind;
    double until = 0;
    const std::function<bool()>* pred = nullptr;
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(std::coroutine_handle<> h) noexcept;  // below the scheduler
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation) {
                p.state->leaf = p.continuation;
                p.state->handOver = true;
                return;
            }
            if (p.state) p.state->finished = true;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Inline: the commonest wait, taken by most routines every frame.
    detail::WaitAwaiter await_transform(NextFrame) { return {state, detail::WaitKind::NextFrame}; }
    detail::WaitAwaiter await_transform(EndOfFrame);
    detail::WaitAwaiter await_transform(Seconds s);
    detail::WaitAwaiter await_transform(RealSeconds s);
    detail::WaitAwaiter await_transform(const Until& u);
    detail::WaitAwaiter await_transform(const While& w);
    // The awaited routine stays owned by the expression (a temporary or the
    // caller's variable); the awaiter only points at it.
    struct Nested {
        Routine* r;
        bool await_ready() const noexcept { return r->await_ready(); }
        void await_suspend(Handle parent) noexcept { r->await_suspend(parent); }
        void await_resume() const noexcept {}
    };
    Nested await_transform(Routine&& r) { return {&r}; }
    Nested await_transform(Routine& r) { return {&r}; }
};

template <typename P>
void Routine::await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = h_;
    child.state->handOver = true;
}

// Handle to a started routine; empty when StartCoroutine refused to start one.
class Coroutine {
public:
    Coroutine() = default;
    bool valid() const { return id_ != 0; }
    // True while the routine has neither finished nor been stopped.
    bool running() const;

private:
    friend class RoutineScheduler;
    friend class Component;
    Coroutine(std::weak_ptr<detail::RoutineState> s, std::uint64_t id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<detail::RoutineState> state_;
    std::uint64_t id_ = 0;
};

// Owns every started routine and resumes them at the frame's fixed points.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    Coroutine Start(Component* host, Routine r);
    void Stop(const Coroutine& c);
    // Costs in proportion to the host's own routines.
    void StopAll(const Component* host);
    // The host is being deleted: its routines stop and let go of it.
    void ForgetHost(Component* host);

    // After Update: resumes every wait but EndOfFrame that holds.
    void ResumeFrameWaits();
    // After drawing: resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Frees the frames of finished and stopped routines, in start order; costs
    // in proportion to them, not to every routine.
    void Sweep();
    void Clear();

    // Routines started and not yet swept.
    std::size_t Count() const { return states_.size() - freed_; }
    const Time& time() const { return time_; }

private:
    friend struct detail::WaitAwaiter;
    void Resume(detail::RoutineState& s);
    void Prefetch(std::size_t i) const;  // the memory of the routines a little ahead of i
    void QueueFree(detail::RoutineState& s);
    static void Unlink(detail::RoutineState& s);
    const Time& time_;
    std::vector<std::shared_ptr<detail::RoutineState>> states_;  // resumption order
    std::vector<detail::RoutineState*> toFree_;                  // finished or stopped, frames not yet freed
    std::size_t freed_ = 0;                                      // states in states_ whose frames are freed
    std::uint64_t lastId_ = 0;
    // Waits for the end of the frame begun since the last end-of-frame pass:
    // while there are none, that pass over every routine is skipped.
    std::size_t endOfFrameWaits_ = 0;
};

// Inline: every wait of every routine passes here, once a frame for most.
inline void detail::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    state->leaf = h;
    state->wait = kind;
    state->until = until;
    state->pred = pred;
    state->setFrame = state->scheduler->time().frameCount;
    if (kind == WaitKind::EndOfFrame) ++state->scheduler->endOfFrameWaits_;
}

}  // namespace engine
