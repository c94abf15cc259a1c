// The save reader on arbitrary bytes: it must refuse or mend, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SaveData d;
    std::string error;
    std::vector<std::string> notes;
    SaveSystem::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", d, error, &notes);
    return 0;
}
