// The level list reader: a refusal is an exception naming the field, nothing worse.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fight/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)LevelData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "levels.json", 3);
    } catch (const std::exception&) {
    }
    return 0;
}
