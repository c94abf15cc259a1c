// Replays a fuzz target's corpus without libFuzzer: every file in the folders
// given, in name order, through the target's entry point once. ctest runs it
// in the sanitizer build, so an input that once crashed a target stays a test.
//   fuzz_corpus_replay fuzz_save fuzz/corpus/fuzz_save
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

struct FuzzTarget {
    const char* name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};
extern const FuzzTarget kFuzzTargets[];  // generated: one row a fuzz/*.cpp
extern const std::size_t kFuzzTargetCount;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET FOLDER...\n", argv[0]);
        return 2;
    }
    const std::string_view name = argv[1];
    const FuzzTarget* target = std::find_if(kFuzzTargets, kFuzzTargets + kFuzzTargetCount,
                                            [&](const FuzzTarget& t) { return name == t.name; });
    if (target == kFuzzTargets + kFuzzTargetCount) {
        std::fprintf(stderr, "%s: no fuzz target \"%s\"\n", argv[0], argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(argv[i], ec))
            if (e.is_regular_file()) inputs.push_back(e.path());
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", argv[i], ec.message().c_str());
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: the corpus is empty\n", argv[1]);
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        // Said before the run: a crash ends the process, and this names the input.
        std::fprintf(stderr, "%s\n", path.c_str());
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], inputs.size());
    return 0;
}
