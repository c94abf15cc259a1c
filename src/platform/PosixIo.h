// The POSIX steps every durable file write repeats: writing all the bytes and
// flushing them to disk, each retried when a signal interrupts it, and the
// reason given for a path that is not a regular file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PosixIo {
public:
    // Writes all of `bytes` to `fd`, retrying short writes; 0, or the errno.
    static int WriteAll(int fd, std::string_view bytes);
    // fsync of `fd`; 0, or the errno.
    static int Fsync(int fd);
    // Why a file of type `mode` (st_mode) is refused where a regular file is
    // needed: "it is a folder", "it is a FIFO, not a regular file", ...
    static std::string NotARegularFile(unsigned mode);
};

}  // namespace engine
