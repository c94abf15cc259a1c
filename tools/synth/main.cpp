// synth_main: writes the game's clips as WAV files.
//   synth_main OUTDIR            every clip, then OUTDIR/clips.stamp
//   synth_main OUTDIR NAME...    only the named clips (no stamp)
//   synth_main --phone OUTDIR    every clip as the browser build ships it
//                                (mono, half the rate), then the stamp
//   synth_main --list            the clip names, one a line
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "synth/ClipTable.h"
#include "synth/PhoneClip.h"
#include "synth/WavFile.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: synth_main OUTDIR [NAME...] | synth_main --phone OUTDIR | synth_main --list\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    using synth::ClipTable;
    if (argc < 2) return Usage();
    std::string first = argv[1];
    if (first == "--list") {
        for (const auto& r : ClipTable::All()) std::printf("%s\n", r.name.c_str());
        return 0;
    }
    const bool phone = first == "--phone";
    if (phone) {
        if (argc != 3) return Usage();
        first = argv[2];
    }
    if (first.empty() || first[0] == '-') return Usage();

    std::vector<const synth::ClipRecipe*> chosen;
    for (int i = phone ? 3 : 2; i < argc; ++i) {
        const synth::ClipRecipe* r = ClipTable::Find(argv[i]);
        if (!r) {
            std::fprintf(stderr, "synth: unknown clip '%s' (synth_main --list shows the names)\n", argv[i]);
            return 2;
        }
        chosen.push_back(r);
    }
    const bool all = chosen.empty();
    if (all)
        for (const auto& r : ClipTable::All()) chosen.push_back(&r);

    const auto start = std::chrono::steady_clock::now();
    try {
        const std::filesystem::path dir(first);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) throw std::runtime_error(dir.string() + ": cannot create folder: " + ec.message());
        std::string stamp;
        for (const auto* r : chosen) {
            const std::string path = (dir / (r->name + ".wav")).string();
            synth::Clip clip = ClipTable::Render(*r);
            synth::WavFile::Write(path, phone ? synth::ForPhone(clip) : clip);
            stamp += r->name + ".wav\n";
        }
        if (all) {
            // Written last: its time says every clip above is complete.
            std::ofstream out(dir / "clips.stamp", std::ios::trunc);
            out << stamp;
            if (!out) throw std::runtime_error((dir / "clips.stamp").string() + ": write failed");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("synth: wrote %zu clips to %s in %.2f s\n", chosen.size(), first.c_str(), seconds);
    return 0;
}
