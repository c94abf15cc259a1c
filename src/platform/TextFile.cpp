// Reads through istream::read, which turns a failing read (a folder opens but
// cannot be read) into the bad bit; a streambuf iterator would let the
// library's exception escape instead.
#include "TextFile.h"

#include <cstddef>
#include <fstream>
#include <utility>

namespace engine {

bool TextFile::Read(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::string read;
    char buf[16384];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) read.append(buf, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = path + ": cannot read the file";
        return false;
    }
    text = std::move(read);
    return true;
}

}  // namespace engine
