// A class-wide event whose subscriptions may be changed from any thread:
// the list is swapped whole with compare-and-swap, retried until it holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qorvell::AdsSystem {

class LockFreeEvent {
public:
    using Token = std::uint64_t;

    Token Add(std::function<void()> f) {
        // Tokens start at 1, so 0 can stand for no subscription.
        const Token t = next_.fetch_add(1) + 1;
        // f is copied, not moved: a retry runs this lambda again and would otherwise add an empty
        // function.
        Update([&](List& l) { l.push_back({t, f}); });
        return t;
    }
    void Remove(Token t) {
        Update([&](List& l) { std::erase_if(l, [t](const Entry& e) { return e.token == t; }); });
    }
    void Clear() {
        Update([](List& l) { l.clear(); });
    }
    bool HasSubscribers() const {
        auto l = list_.load();
        return l && !l->empty();
    }
    // Calls run over the list as it stood at the start. A callback may therefore add or remove
    // entries, but one removed meanwhile can still be called in this round.
    void Raise() const {
        if (auto l = list_.load())
            for (const Entry& e : *l) e.f();
    }

private:
    struct Entry {
        Token token;
        std::function<void()> f;
    };
    using List = std::vector<Entry>;
    template <typename F>
    void Update(F change) {
        std::shared_ptr<const List> old = list_.load();
        std::shared_ptr<const List> made;
        // A failed exchange loads the current list into old, so each try starts from a new copy
        // and keeps the other thread's change.
        do {
            auto copy = std::make_shared<List>(old ? *old : List{});
            change(*copy);
            made = std::move(copy);
        } while (!list_.compare_exchange_weak(old, made));
    }
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Token> next_{0};
};

}  // namespace Qorvell::AdsSystem
