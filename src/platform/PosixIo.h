// The two POSIX write steps every durable file write repeats: writing all the
// bytes and flushing them to disk, each retried when a signal interrupts it.
#pragma once

#include <string_view>

namespace engine {

class PosixIo {
public:
    // Writes all of `bytes` to `fd`, retrying short writes; 0, or the errno.
    static int WriteAll(int fd, std::string_view bytes);
    // fsync of `fd`; 0, or the errno.
    static int Fsync(int fd);
};

}  // namespace engine
