// The tap-script parser on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/run/TapScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)game::TapScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
