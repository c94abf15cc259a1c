// The enter and exit callbacks of box triggers, buffered while the physics
// step finds them and delivered after it in a stable order: exits before
// enters, pairs by the creation order of their objects, the older object
// first. Physics2D owns one.
#pragma once

#include <cstdint>
#include <vector>

#include "Ref.h"

namespace engine {

class BoxTrigger2D;

class TriggerEvents {
public:
    // Where a trigger sorts: its object's creation serial, then its own.
    struct Key {
        std::uint64_t object = 0;
        std::uint64_t trigger = 0;
        bool operator<(const Key& o) const { return object != o.object ? object < o.object : trigger < o.trigger; }
    };

    // `a` is the trigger with the smaller key.
    void Push(BoxTrigger2D& a, Key ka, BoxTrigger2D& b, Key kb, bool enter);
    // Calls every buffered callback on every enabled component of both
    // objects; a destroyed object gets none. What the callbacks cause is
    // buffered for the next delivery.
    void Deliver();
    // Calls now the buffered callbacks that name `t`, which is about to go.
    void HandOver(const BoxTrigger2D& t);
    // True while callbacks are running.
    bool delivering() const { return delivering_; }
    bool empty() const { return events_.empty(); }

private:
    struct Event {
        Ref<BoxTrigger2D> a, b;  // weak: a trigger gone by delivery time is skipped
        Key ka, kb;
        std::uint64_t seq = 0;  // buffering order, the last tie-break
        bool enter = false;
    };
    void Run(std::vector<Event>& events);
    static void Notify(BoxTrigger2D& self, BoxTrigger2D& other, bool enter);

    std::vector<Event> events_;   // buffered for the next delivery
    std::vector<Event> running_;  // the delivery in progress (kept for its capacity)
    std::uint64_t seq_ = 0;
    bool delivering_ = false;
};

}  // namespace engine
