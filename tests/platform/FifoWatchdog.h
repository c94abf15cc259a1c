// Tests of paths where a FIFO stands in for a file: a call that blocks in
// open() waiting for the FIFO's other end would hang the whole test run, so
// it runs on a thread and is freed after a timeout, failing instead.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace testing_support {

// True when `call` returned within a few seconds. Otherwise it is stuck in
// open() on `fifo`: opening the other end (O_RDWR never blocks on Linux)
// lets it go on, and the answer is false.
inline bool ReturnsWithoutTheFifosOtherEnd(const std::string& fifo, std::function<void()> call) {
    auto done = std::async(std::launch::async, std::move(call));
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    done.wait();
    if (fd >= 0) ::close(fd);
    return false;
}

}  // namespace testing_support
