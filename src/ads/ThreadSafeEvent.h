// A class-wide event whose subscriptions may be changed from any thread. The
// list is shared, never edited in place: a change swaps in an edited copy
// under a mutex, and raising takes the current list under the same mutex and
// calls it without holding it, so a handler may subscribe or unsubscribe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Qorvell::AdsSystem {

class ThreadSafeEvent {
public:
    using Token = std::uint64_t;

    Token Add(std::function<void()> f) {
        std::lock_guard lock(mutex_);
        const Token t = ++next_;
        Edit([&](List& l) { l.push_back({t, std::move(f)}); });
        return t;
    }
    void Remove(Token t) {
        std::lock_guard lock(mutex_);
        Edit([&](List& l) { std::erase_if(l, [t](const Entry& e) { return e.token == t; }); });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }
    bool HasSubscribers() const {
        auto l = Current();
        return l && !l->empty();
    }
    void Raise() const {
        if (auto l = Current())
            for (const Entry& e : *l) e.f();
    }

private:
    struct Entry {
        Token token;
        std::function<void()> f;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    // Called with the mutex held.
    template <typename F>
    void Edit(F change) {
        auto copy = std::make_shared<List>(list_ ? *list_ : List{});
        change(*copy);
        list_ = std::move(copy);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    Token next_ = 0;
};

}  // namespace Qorvell::AdsSystem
