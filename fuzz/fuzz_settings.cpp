// The stored settings on arbitrary bytes: loaded, read back and saved again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FakeFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    // The fuzzer calls this function many times in one process and Debug is static, so what
    // earlier inputs logged is dropped first.
    engine::Debug::Clear();
    // A new fake disk for each input keeps one run's save from reaching the next.
    auto files = std::make_shared<engine::FakeFiles>();
    files->folders.insert("/d");
    files->files["/d/settings.json"] = std::string(reinterpret_cast<const char*>(data), size);
    engine::FileSettingsStore store(files, "/d/settings.json");
    (void)store.GetInt("ZNRP_FTU", 0);
    store.SetInt("ZNRP_FTU", 1);
    (void)store.Save();
    return 0;
}
