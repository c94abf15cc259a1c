// The services as the engine holds them: settings follow the data folder,
// doubles can be installed, and quitting writes what a failed write left.
#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"

using namespace engine;
using testing_support::TempFolder;

namespace {
// Moves a Services object between data folders, file systems and clocks, and checks where settings
// are read from and written to. Tests call settings() again after changing the folder, because the
// store it answers with depends on the folder at that moment. One test uses a real temporary
// folder; others install FakeFiles and look into its map from path to text. The fixture silences
// the log echo for the length of each test.
struct ServicesTest : ::testing::Test {
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }
};
}  // namespace

TEST_F(ServicesTest, SettingsLiveInTheDataFolderAndSurviveANewRun) {
    TempFolder tmp;
    {
        Engine e;
        e.services().dataPath = tmp.path();
        e.services().settings().SetInt("ZNRP_FTU", 1);
    }
    EXPECT_NE(TempFolder::Read(tmp / "settings.json").find("\"ZNRP_FTU\": 1"), std::string::npos);
    // Shares nothing with the first run but the folder, so the value can only come from the file.
    Services next;
    next.dataPath = tmp.path();
    EXPECT_EQ(next.settings().GetInt("ZNRP_FTU"), 1);
}

TEST_F(ServicesTest, SettingsFollowTheDataFolderAndTheFilesInUse) {
    Services s;
    s.settings().SetInt("k", 1);  // no folder yet: memory only
    auto& files = Services::Install<FakeFiles>(s.files);
    s.dataPath = "/data";
    EXPECT_FALSE(s.settings().HasKey("k")) << "a fresh store for the folder";
    s.settings().SetInt("k", 2);
    // Indexing adds an empty text when the file is absent, so a missing write shows as a failed
    // search.
    EXPECT_NE(files.files["/data/settings.json"].find("\"k\": 2"), std::string::npos);

    s.dataPath = "/other";
    EXPECT_FALSE(s.settings().HasKey("k"));
    s.dataPath = "/data";
    EXPECT_EQ(s.settings().GetInt("k"), 2);
}

TEST_F(ServicesTest, AnInstalledStoreStaysWhateverTheDataFolder) {
    Services s;
    auto store = std::make_unique<MemorySettingsStore>();
    // Taken before the move, which leaves store empty; only the address is compared.
    auto* raw = store.get();
    s.SetSettings(std::move(store));
    s.dataPath = "/somewhere";
    EXPECT_EQ(&s.settings(), raw);
}

TEST_F(ServicesTest, QuittingWritesAChangeThatAFailedWriteLeftInMemory) {
    Services s;
    auto& files = Services::Install<FakeFiles>(s.files);
    s.dataPath = "/data";
    files.writeError = "No space left on device";
    s.settings().SetInt("ZNRP_FTU", 1);
    // Uses count because indexing would create the very entry this line expects to be absent.
    EXPECT_EQ(files.files.count("/data/settings.json"), 0u);

    files.writeError.clear();  // space was freed before the player quit
    s.application.Quit();
    EXPECT_NE(files.files["/data/settings.json"].find("\"ZNRP_FTU\": 1"), std::string::npos);
}

TEST_F(ServicesTest, InstallReturnsTheDoubleTheGameNowTalksTo) {
    Engine e;
    auto& clock = Services::Install<FakeClock>(e.services().clock, DateTime{2026, 5, 1, 8, 0, 0, 0, 120});
    clock.Advance(30);
    // The 30 goes to the seconds; the other fields stay as installed.
    EXPECT_EQ(e.services().clock->Now(), (DateTime{2026, 5, 1, 8, 0, 30, 0, 120}));
}
