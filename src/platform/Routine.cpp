// The routine scheduler: starting routines, their waits, resuming them at
// their points of the frame and sweeping the finished ones.
#include "Routine.h"

#include <algorithm>
#include <exception>

#include "Component.h"
#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace engine {

namespace {
// Waits in seconds compare accumulated float frame times; the tolerance keeps
// a wait of exactly k frames from slipping one frame late by rounding.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine: uncaught exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine: uncaught exception");
    }
    if (state) state->stopped = true;
}

detail::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {state, detail::WaitKind::EndOfFrame};
}
detail::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    return {state, detail::WaitKind::Seconds, state->scheduler->time().time + s.seconds};
}
detail::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    return {state, detail::WaitKind::RealSeconds, state->scheduler->time().unscaledTime + s.seconds};
}
detail::WaitAwaiter Routine::promise_type::await_transform(const Until& u) {
    return {state, detail::WaitKind::Until, 0, &u.pred};
}
detail::WaitAwaiter Routine::promise_type::await_transform(const While& w) {
    return {state, detail::WaitKind::While, 0, &w.pred};
}

bool Coroutine::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

Coroutine RoutineScheduler::Start(Component* host, Routine r) {
    auto h = r.release();
    if (!h) return {};
    auto s = std::make_shared<detail::RoutineState>();
    s->root = h;
    s->leaf = h;
    s->host = host;
    s->id = ++lastId_;
    s->scheduler = this;
    if (host) {
        s->nextOfHost = host->routines_;
        if (host->routines_) host->routines_->prevOfHost = s.get();
        host->routines_ = s.get();
    }
    h.promise().state = s.get();
    states_.push_back(s);
    Coroutine handle(s, s->id);
    Resume(*s);
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
    s.wait = detail::WaitKind::None;
    s.pred = nullptr;
    s.running = true;
    // Runs frame after frame while a nested routine starts or ends, up to the
    // next wait: one resume, as symmetric transfer would give.
    do {
        s.handOver = false;
        s.leaf.resume();
    } while (s.handOver);
    s.running = false;
    if (s.finished || s.stopped) QueueFree(s);
}

void RoutineScheduler::QueueFree(detail::RoutineState& s) {
    if (s.queued || s.freed) return;
    s.queued = true;
    toFree_.push_back(&s);
}

void RoutineScheduler::Unlink(detail::RoutineState& s) {
    if (!s.host) return;
    if (s.prevOfHost) s.prevOfHost->nextOfHost = s.nextOfHost;
    else s.host->routines_ = s.nextOfHost;
    if (s.nextOfHost) s.nextOfHost->prevOfHost = s.prevOfHost;
    s.prevOfHost = s.nextOfHost = nullptr;
    s.host = nullptr;
}

void RoutineScheduler::Stop(const Coroutine& c) {
    if (auto s = c.state_.lock()) {
        s->stopped = true;
        QueueFree(*s);
    }
}

void RoutineScheduler::StopAll(const Component* host) {
    for (detail::RoutineState* s = host->routines_; s; s = s->nextOfHost)
        if (!s->stopped) {
            s->stopped = true;
            QueueFree(*s);
        }
}

void RoutineScheduler::ForgetHost(Component* host) {
    StopAll(host);
    while (host->routines_) Unlink(*host->routines_);
}

// Inline, and it must be: out of line, GCC finds a function of nothing but
// prefetches free of effects and drops the call.
[[gnu::always_inline]] inline void RoutineScheduler::Prefetch(std::size_t i) const {
    // Each resume follows a chain of pointers (state, frame, host, its
    // object), each one a cache miss in a large scene; fetching the links a
    // few routines ahead, one link a stage, overlaps those misses.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = states_.size();
    if (i + 3 * kAhead < n) __builtin_prefetch(states_[i + 3 * kAhead].get());
    // A finished routine's frame may be freed already: prefetching it is
    // harmless, and cheaper than testing. A state's host is live or null.
    if (i + 2 * kAhead < n) {
        const detail::RoutineState& s = *states_[i + 2 * kAhead];
        __builtin_prefetch(s.leaf.address());
        __builtin_prefetch(s.host);
    }
    if (i + kAhead < n)
        if (const Component* host = states_[i + kAhead]->host; host && host->owner_)
            __builtin_prefetch(&host->owner_->localPosition);
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::uint64_t frame = time_.frameCount;
    // Index loop: routines started while resuming append to the list; they
    // began their wait this frame and are skipped by the frame test.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        Prefetch(i);
        detail::RoutineState& s = *states_[i];
        if (s.finished || s.stopped || s.setFrame >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::Seconds: ready = time_.time + kTimeTolerance >= s.until; break;
            case detail::WaitKind::RealSeconds: ready = time_.unscaledTime + kTimeTolerance >= s.until; break;
            case detail::WaitKind::Until: ready = (*s.pred)(); break;
            case detail::WaitKind::While: ready = !(*s.pred)(); break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::None: break;
        }
        if (ready && !s.stopped) Resume(*states_[i]);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrameWaits_ == 0) return;
    // Those that wait again while this pass runs count for the next one (an
    // extra pass at worst, for one resumed here after all).
    endOfFrameWaits_ = 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        detail::RoutineState& s = *states_[i];
        if (s.finished || s.stopped || s.wait != detail::WaitKind::EndOfFrame) continue;
        Resume(s);
    }
}

void RoutineScheduler::Sweep() {
    if (toFree_.empty()) return;
    auto batch = std::move(toFree_);
    toFree_.clear();
    // Start order, as a pass over the whole list would free them.
    std::sort(batch.begin(), batch.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // Frames are destroyed after the bookkeeping: a frame's locals may stop or
    // start other routines from their destructors.
    std::vector<Routine::Handle> dead;
    dead.reserve(batch.size());
    for (detail::RoutineState* s : batch) {
        s->queued = false;
        if (s->running) continue;  // queued again when its resume returns
        s->stopped = true;
        s->freed = true;
        Unlink(*s);
        dead.push_back(s->root);
        ++freed_;
    }
    // Freed states leave the list once they are half of it, so the pass stays
    // in proportion to the routines freed.
    if (freed_ * 2 >= states_.size()) {
        std::erase_if(states_, [](const std::shared_ptr<detail::RoutineState>& s) { return s->freed; });
        freed_ = 0;
    }
    for (auto h : dead) h.destroy();
    if (!toFree_.empty()) Sweep();
}

void RoutineScheduler::Clear() {
    for (auto& s : states_) {
        s->stopped = true;
        QueueFree(*s);
    }
    Sweep();
}

}  // namespace engine
