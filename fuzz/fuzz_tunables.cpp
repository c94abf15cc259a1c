// The tunables and upgrade price readers, which read a path: the input goes
// through one scratch file, read by both.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ScratchFile.h"
#include "game/tuning/Tunables.h"
#include "game/tuning/UpgradeTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFile file("fuzz_tunables", data, size);
    std::string error;
    game::Tunables t;
    (void)game::Tunables::Load(file.path, t, error);
    game::UpgradeTracks u;
    (void)game::UpgradeTracks::Load(file.path, u, error);
    return 0;
}
