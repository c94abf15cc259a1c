// The tunables and upgrade price readers, which read a path: the input is written to one
// scratch file per process and read by both.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/Tunables.h"
#include "game/UpgradeTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_tunables-" + std::to_string(::getpid()) + ".json";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string error;
    game::Tunables t;
    (void)game::Tunables::Load(path, t, error);
    game::UpgradeTracks u;
    (void)game::UpgradeTracks::Load(path, u, error);
    return 0;
}
