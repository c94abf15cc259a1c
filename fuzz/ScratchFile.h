// For targets whose reader takes a path: the input written to a scratch file
// of this process, removed when the object goes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct ScratchFile {
    std::string path;

    ScratchFile(const char* name, const std::uint8_t* data, std::size_t size)
        : path(std::string("/tmp/") + name + "-" + std::to_string(::getpid()) + ".json") {
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
};
