// The theme reader, which reads a path: the input goes through a scratch file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ScratchFile.h"
#include "game/tuning/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFile file("fuzz_theme", data, size);
    std::string error;
    game::Theme t;
    (void)game::Theme::Load(file.path, t, error);
    return 0;
}
