// The level simulator's runs live in memory: a played level leaves nothing on
// the disk (its analytics used to be appended, with an fsync for each event,
// to its data folder's name taken as a path on the disk: "/levelsim/analytics").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/TempFolder.h"
#include "levelsim/LevelRun.h"
#include "levelsim/Profiles.h"
#include "paths/BuildPaths.h"

TEST(LevelSimMemory, APlayedLevelLeavesNoFileOnTheDisk) {
    testing_support::TempFolder tmp;
    const std::string kept = levelsim::LevelRun::dataFolder;
    levelsim::LevelRun::dataFolder = tmp / "levelsim";  // a name of our own: no other run writes there
    std::string error;
    ASSERT_TRUE(levelsim::LevelRun::Prepare(build_paths::DataDir(), error)) << error;
    const levelsim::RunRecord r = levelsim::LevelRun::Play({2, levelsim::kPerfect, 0, 3});
    levelsim::LevelRun::dataFolder = kept;
    ASSERT_TRUE(r.done) << r.error;
    EXPECT_TRUE(r.won);
    EXPECT_EQ(tmp.Listing(), "") << "nothing of the run is on the disk";
}
