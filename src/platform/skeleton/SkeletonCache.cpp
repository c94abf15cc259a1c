// The process-wide skeleton data cache.
#include "SkeletonCache.h"

#include <filesystem>
#include <map>

#include "SkeletonJson.h"

namespace engine::skeleton {

namespace {
// Holds one process-wide map from resolved file path to shared data, created on first use. Load
// resolves the path, returns a stored entry or reads the file and stores the result.
struct Cache {
    std::string root;  ///< set by whoever knows the data folder
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> entries;
};
Cache& C() {
    static Cache c;
    return c;
}
}  // namespace

std::string SkeletonCache::Resolve(const std::string& path) {
    const std::filesystem::path p(path);
    // Normalising lets "a/../b.json" and "b.json" share an entry; an absolute path is used exactly
    // as spelled.
    return p.is_absolute() ? path : (std::filesystem::path(C().root) / p).lexically_normal().string();
}

const std::string& SkeletonCache::root() { return C().root; }
void SkeletonCache::SetRoot(std::string dataFolder) { C().root = std::move(dataFolder); }
void SkeletonCache::Clear() { C().entries.clear(); }

std::shared_ptr<const SkeletonData> SkeletonCache::Load(const std::string& path) {
    const std::string file = Resolve(path);
    auto& entries = C().entries;
    if (auto it = entries.find(file); it != entries.end()) return it->second;
    // A throw here skips the emplace, so the next call reads the file again.
    std::shared_ptr<const SkeletonData> d = SkeletonJson::ReadFile(file);
    entries.emplace(file, d);
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonCache::TryLoad(const std::string& path, std::string* error) {
    try {
        return Load(path);
    } catch (const SkeletonLoadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace engine::skeleton
