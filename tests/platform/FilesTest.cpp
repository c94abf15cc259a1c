// The contract every Files implementation keeps, run over the disk and over
// the in-memory double so the double cannot drift from the real thing.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"
#include "platform/FakeFiles.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

// Runs each test body twice, once with the disk implementation and once with the in-memory one, so
// both must give the same results and flags. The fixture holds the implementation and a root
// folder that SetUp makes known to it: on disk the temporary folder is already there, while the
// double has to be told of it. Tests build their paths under that root and go through "this->",
// because the base class depends on the type parameter.
template <typename T>
struct FilesContract : ::testing::Test {
    TempFolder tmp;
    T files;
    // A root that exists for either implementation.
    std::string root;
    void SetUp() override {
        root = tmp.path();
        ASSERT_TRUE(files.EnsureDirectory(root).ok());
    }
};

using Implementations = ::testing::Types<DiskFiles, FakeFiles>;
TYPED_TEST_SUITE(FilesContract, Implementations);

}  // namespace

TYPED_TEST(FilesContract, WriteReplacesTheWholeFileAndReadReturnsIt) {
    const std::string p = this->root + "/a.json";
    ASSERT_TRUE(this->files.WriteFileAtomic(p, "a much longer first version").ok());
    // Shorter than the first version, so a write that did not truncate would leave a tail. The
    // length is given because the text holds a zero byte, where a plain C string would end.
    ASSERT_TRUE(this->files.WriteFileAtomic(p, std::string("v2\0x", 4)).ok());
    FileRead r = this->files.ReadFile(p);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bytes, std::string("v2\0x", 4));
}

TYPED_TEST(FilesContract, ReadingAMissingFileSaysSoAndNamesThePath) {
    FileRead r = this->files.ReadFile(this->root + "/nope.json");
    EXPECT_FALSE(r.ok());
    // A flag of its own lets a caller tell "no file yet" from a file that is there but cannot be
    // read.
    EXPECT_TRUE(r.missing);
    EXPECT_NE(r.error.find("nope.json"), std::string::npos) << r.error;
}

TYPED_TEST(FilesContract, ReadRefusesAFileLargerThanTheCap) {
    const std::string p = this->root + "/big";
    ASSERT_TRUE(this->files.WriteFileAtomic(p, std::string(101, 'x')).ok());
    // The cap is inclusive: 101 bytes are refused at 100 and accepted at 101. A refusal returns no
    // bytes at all, not the first 100.
    FileRead r = this->files.ReadFile(p, 100);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.tooLarge);
    EXPECT_FALSE(r.missing);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_TRUE(this->files.ReadFile(p, 101).ok());
}

TYPED_TEST(FilesContract, WritingIntoAMissingFolderFailsUntilTheFolderIsMade) {
    const std::string p = this->root + "/SaveData/deep/SaveGame.qv";
    // Writing never makes folders itself; a caller has to call EnsureDirectory first.
    EXPECT_FALSE(this->files.WriteFileAtomic(p, "x").ok());
    EXPECT_FALSE(this->files.Exists(p));
    ASSERT_TRUE(this->files.EnsureDirectory(this->root + "/SaveData/deep").ok());
    EXPECT_TRUE(this->files.EnsureDirectory(this->root + "/SaveData/deep").ok()) << "existing folder is fine";
    EXPECT_TRUE(this->files.WriteFileAtomic(p, "x").ok());
    EXPECT_TRUE(this->files.Exists(p));
}

TYPED_TEST(FilesContract, EnsureDirectoryRefusesAPathThatIsAFile) {
    const std::string p = this->root + "/file";
    ASSERT_TRUE(this->files.WriteFileAtomic(p, "x").ok());
    // A path that exists is not enough; it has to be a folder.
    FileResult r = this->files.EnsureDirectory(p);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("not a folder"), std::string::npos) << r.error;
}

TYPED_TEST(FilesContract, MoveReplacesTheTargetAndRemoveIsQuietForMissingFiles) {
    const std::string a = this->root + "/a", b = this->root + "/b";
    ASSERT_TRUE(this->files.WriteFileAtomic(a, "new").ok());
    ASSERT_TRUE(this->files.WriteFileAtomic(b, "old").ok());
    ASSERT_TRUE(this->files.MoveFile(a, b).ok());
    EXPECT_FALSE(this->files.Exists(a));
    EXPECT_EQ(this->files.ReadFile(b).bytes, "new");
    // The first move took the source away, so repeating it fails, while removing a missing file
    // below counts as success.
    EXPECT_FALSE(this->files.MoveFile(a, b).ok()) << "moving a missing file fails";
    EXPECT_TRUE(this->files.RemoveFile(b).ok());
    EXPECT_FALSE(this->files.Exists(b));
    EXPECT_TRUE(this->files.RemoveFile(b).ok());
}

TEST(ParentFolder, TakesEverythingBeforeTheLastSlash) {
    EXPECT_EQ(ParentFolder("/data/SaveData/SaveGame.qv"), "/data/SaveData");
    // A bare name belongs to the current folder, and a file directly under the root gives "/" and
    // not an empty string.
    EXPECT_EQ(ParentFolder("settings.json"), ".");
    EXPECT_EQ(ParentFolder("/settings.json"), "/");
}
