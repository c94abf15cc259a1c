// A module that does hold tail calls: a coroutine awaiter with symmetric
// transfer (await_suspend returning a handle), built with -mtail-call at -O0.
// web.no_return_call.sees_them runs the check on it and expects it to fail,
// so a check that went blind (another disassembly format) would show.
#include <coroutine>

struct Task {
    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                return h.promise().continuation ? h.promise().continuation : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
    bool await_ready() { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
        h.promise().continuation = parent;
        return h;
    }
    void await_resume() {}
};

Task Inner() { co_return; }
Task Outer() { co_await Inner(); }

int main() {
    Task t = Outer();
    t.h.resume();
}
