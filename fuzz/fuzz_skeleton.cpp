// The skeleton reader: a refusal is a SkeletonLoadError naming the field, nothing worse.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)engine::skeleton::SkeletonJson::ReadText(std::string_view(reinterpret_cast<const char*>(data), size),
                                                       "fuzz.json");
    } catch (const engine::skeleton::SkeletonLoadError&) {
    }
    return 0;
}
