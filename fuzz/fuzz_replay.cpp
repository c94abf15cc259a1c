// The replay reader on arbitrary bytes: a refusal is an error text naming the
// field; a replay it takes is written again and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto replay = game::Replay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay",
                                            error);
    if (!replay) {
        if (error.empty()) std::abort();  // refused without saying why
        return 0;
    }
    const std::string written = replay->ToJson();
    const auto again = game::Replay::Parse(written, "rewritten.replay", error);
    if (!again || again->ToJson() != written) std::abort();
    return 0;
}
