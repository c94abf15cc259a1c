// The scenery reader: a refusal is an error text naming the field, nothing worse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/scenery/SceneryData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<game::Backdrop> out;
    std::string error;
    (void)game::SceneryData::Parse(std::string(reinterpret_cast<const char*>(data), size), "scenery.json", 3, out,
                                   error);
    return 0;
}
