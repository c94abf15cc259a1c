// Weak handles to scene objects and components.
//
// Every scene object and component derives from Object, which owns an Anchor:
// a small counted cell holding the object's address. Ref<T> shares the anchor,
// and the object clears it when it is destroyed, so a stored Ref reads null
// afterwards instead of dangling. Counting is not atomic: refs live on the
// main loop only.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

namespace engine {

class Object;

// GCC 12 warns of a use after free (-Wuse-after-free) where a Ref is copied
// after another was released in the same inlined code: it cannot see that
// the anchor is freed only when its count reaches zero, which cannot happen
// while the Ref being copied still holds one. The warning is false here, and
// silenced for this file's counting alone.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
namespace detail {
struct Anchor {
    Object* target;
    std::uint32_t refs;
};
inline void Retain(Anchor* a) {
    if (a) ++a->refs;
}
inline void Release(Anchor* a) {
    if (a && --a->refs == 0) delete a;
}
}  // namespace detail

class Object {
public:
    Object() : anchor_(new detail::Anchor{this, 1}) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Detach(); }

    detail::Anchor* anchor() const { return anchor_; }
    // Serial number in creation order; triggers deliver callbacks in this order.
    std::uint64_t serial() const { return serial_; }

protected:
    // Clears every Ref to this object; the memory itself goes with the owner.
    void Detach() {
        if (!anchor_) return;
        anchor_->target = nullptr;
        detail::Release(anchor_);
        anchor_ = nullptr;
    }

private:
    detail::Anchor* anchor_;
    std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : a_(t ? static_cast<const Object*>(t)->anchor() : nullptr) { detail::Retain(a_); }
    // Only the conversions a plain pointer allows (a derived class to its base);
    // a cast between unrelated classes must be spelled out at the call.
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref(const Ref& o) : a_(o.a_) { detail::Retain(a_); }
    Ref(Ref&& o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(a_, o.a_);
        return *this;
    }
    ~Ref() { detail::Release(a_); }

    T* get() const { return a_ && a_->target ? static_cast<T*>(a_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    detail::Anchor* a_ = nullptr;
};

}  // namespace engine
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
