// Reads through istream::read, which turns a failing read into the bad bit; a
// streambuf iterator would let the library's exception escape instead.
#include "TextFile.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace engine {

bool TextFile::Read(const std::string& path, std::string& text, std::string& error, std::size_t maxBytes) {
    // A folder opens as a stream on Linux and reads as nothing or fails:
    // said plainly here rather than as a parse error of empty text.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::string read;
    char buf[16384];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        read.append(buf, static_cast<std::size_t>(in.gcount()));
        if (read.size() > maxBytes) {
            error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": cannot read the file";
        return false;
    }
    text = std::move(read);
    return true;
}

}  // namespace engine
