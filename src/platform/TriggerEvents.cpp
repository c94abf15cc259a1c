// Sorting and delivery of trigger callbacks.
#include "TriggerEvents.h"

#include <algorithm>
#include <iterator>

#include "BoxTrigger2D.h"
#include "GameObject.h"

namespace engine {

void TriggerEvents::Push(BoxTrigger2D& a, Key ka, BoxTrigger2D& b, Key kb, bool enter) {
    Event e;
    e.a = &a;
    e.b = &b;
    e.ka = ka;
    e.kb = kb;
    e.seq = seq_++;
    e.enter = enter;
    events_.push_back(std::move(e));
}

void TriggerEvents::Deliver() {
    if (events_.empty()) return;
    // Swapped out, so callbacks buffer into events_ for the next delivery.
    std::swap(events_, running_);
    const bool outer = delivering_;
    delivering_ = true;
    Run(running_);
    delivering_ = outer;
    running_.clear();
    // The two lists trade places each delivery: both keep the largest
    // capacity either needed, so a steady game stops allocating.
    if (events_.capacity() < running_.capacity()) events_.reserve(running_.capacity());
}

void TriggerEvents::HandOver(const BoxTrigger2D& t) {
    auto names = [&t](const Event& e) { return e.a.get() == &t || e.b.get() == &t; };
    if (std::none_of(events_.begin(), events_.end(), names)) return;
    // Rare (a destruction): a local list, since this may run inside a delivery.
    std::vector<Event> now;
    auto keep = std::stable_partition(events_.begin(), events_.end(), [&](const Event& e) { return !names(e); });
    std::move(keep, events_.end(), std::back_inserter(now));
    events_.erase(keep, events_.end());
    const bool outer = delivering_;
    delivering_ = true;
    Run(now);
    delivering_ = outer;
}

void TriggerEvents::Run(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.enter != y.enter) return !x.enter;  // exits first
        if (x.ka < y.ka || y.ka < x.ka) return x.ka < y.ka;
        if (x.kb < y.kb || y.kb < x.kb) return x.kb < y.kb;
        return x.seq < y.seq;
    });
    for (const Event& e : events) {
        BoxTrigger2D* a = e.a.get();
        BoxTrigger2D* b = e.b.get();
        if (!a || !b) continue;  // cannot happen while destruction is deferred; cheap to check
        Notify(*a, *b, e.enter);  // the older object first
        Notify(*b, *a, e.enter);
    }
}

void TriggerEvents::Notify(BoxTrigger2D& self, BoxTrigger2D& other, bool enter) {
    GameObject& obj = self.gameObject();
    // Index loop over the count at the start: a component added by a callback waits.
    const std::size_t n = obj.componentCount();
    for (std::size_t i = 0; i < n && i < obj.componentCount(); ++i) {
        if (obj.destroyed()) return;
        Component* c = obj.component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter2D(other);
        else c->OnTriggerExit2D(other);
    }
}

}  // namespace engine
