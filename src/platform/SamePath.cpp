/*
 * Compares device and inode when stat succeeds on both paths, and otherwise their resolved
 * spellings.
 */
#include "SamePath.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path Resolved(const std::string& p) {
    std::error_code ec;
    // Made absolute first, since weakly_canonical can leave a relative path relative when none of
    // it exists, and it would then never equal its absolute spelling.
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    if (ec) return std::filesystem::path(p).lexically_normal();
    std::filesystem::path r = std::filesystem::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : r;
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return Resolved(a) == Resolved(b);
}

}  // namespace engine
