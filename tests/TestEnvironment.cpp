// What every test process starts from: the characters' skeleton files are
// read from the build's authored data folder, as a game scene sets them.
#include <gtest/gtest.h>

#include "paths/BuildPaths.h"
#include "platform/skeleton/SkeletonCache.h"

namespace {

struct BuildDataFolder : ::testing::Environment {
    void SetUp() override { engine::skeleton::SkeletonCache::SetRoot(build_paths::DataDir()); }
};

[[maybe_unused]] ::testing::Environment* const kBuildDataFolder =
    ::testing::AddGlobalTestEnvironment(new BuildDataFolder);

}  // namespace
