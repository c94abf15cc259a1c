// Hash of the authored files.
#include "DataVersion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace game {
namespace {

// Turns a folder tree into one short string by running 64-bit FNV-1a over its files. DataVersion
// lists the relative names, sorts them and feeds each file through Mix, which carries on from the
// hash it is given, so the order of the calls is part of the result.
void Mix(std::uint64_t& h, std::string_view bytes) {
    for (const char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ull;
    }
}

}  // namespace

std::string DataVersion(const std::string& authoredDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(authoredDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() != ".md")
            files.push_back(fs::relative(it->path(), authoredDir, ec).generic_string());
    if (ec) return "unreadable: " + authoredDir + ": " + ec.message();
    // Directory iteration has no fixed order; without the sort, equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& name : files) {
        std::ifstream in(authoredDir + "/" + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that did not open has failbit without eofbit and ends here; an empty file passes.
        if (!in.good() && !in.eof()) return "unreadable: " + authoredDir + "/" + name;
        // Name, length and bytes: moving bytes from one file to the next changes the hash.
        Mix(h, name);
        // The explicit length matters: built from the literal alone, the view would be empty.
        Mix(h, std::string_view("\0", 1));
        Mix(h, std::to_string(bytes.size()));
        Mix(h, std::string_view("\0", 1));
        Mix(h, bytes);
    }
    char hex[40];
    std::snprintf(hex, sizeof hex, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return hex;
}

}  // namespace game
