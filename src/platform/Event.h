// Multicast event: callbacks subscribe with an optional owner key and are
// raised in subscription order. Raising copies the list first, so a callback
// may subscribe or unsubscribe freely; a new subscription takes effect from
// the next raise and a removed one is skipped if it has not yet run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Callback = std::function<void(Args...)>;

    // `owner` identifies the receiver, so Unsubscribe(owner) removes all its callbacks.
    Token Subscribe(Callback cb, const void* owner = nullptr) {
        const Token t = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{t, owner, std::move(cb), true}));
        return t;
    }
    void Unsubscribe(Token t) { RemoveIf([t](const Entry& e) { return e.token == t; }); }
    void Unsubscribe(const void* owner) {
        if (owner) RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { RemoveIf([](const Entry&) { return true; }); }

    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        snapshot_.assign(entries_.begin(), entries_.end());
        auto local = std::move(snapshot_);
        for (auto& e : local)
            if (e->live) e->cb(args...);
        local.clear();
        if (snapshot_.capacity() < local.capacity()) snapshot_ = std::move(local);
    }

private:
    struct Entry {
        Token token;
        const void* owner;
        Callback cb;
        bool live;
    };
    template <typename Pred>
    void RemoveIf(Pred pred) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e)) return false;
            e->live = false;
            return true;
        });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> snapshot_;  // reused buffer for Raise
    Token lastToken_ = 0;
};

}  // namespace engine
