// The save file's writer: unchanged bytes and the folder written once, a
// record the reader would refuse kept off the disk, the writer thread's one
// waiting slot (latest wins, never the save in flight), the wait at its end,
// and a failure there logged on the main thread in the next frame. Writes
// are held at a gate (ScriptedFiles) instead of timed.
#include "save/SaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fixtures/ScriptedFiles.h"
#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "save/SaveSystem.h"

using engine::Debug;
using save_test::ScriptedFiles;

namespace {

const std::string kPath = "/data/SaveData/SaveGame.qv";

struct WriterFixture : ::testing::Test {
    engine::Services services;
    ScriptedFiles* files = nullptr;

    WriterFixture() {
        services.dataPath = "/data";
        files = &engine::Services::Install<ScriptedFiles>(services.files);
        files->folders.insert("/data");
        files->gatedPath = kPath;
        SaveSystem::currentSaveData = SaveData{};
        Debug::Clear();
        Debug::SetEcho(false);
    }
    ~WriterFixture() override {
        files->Open();
        SaveSystem::StopWriter();
        Debug::SetEcho(true);
    }

    // Saves a record whose balance is `coins`; returns the file's text for it.
    std::string Save(int coins) {
        SaveSystem::currentSaveData.coinsNum = coins;
        SaveSystem::SaveGame(services);
        return SaveSystem::Serialize(SaveSystem::currentSaveData);
    }
};

}  // namespace

TEST_F(WriterFixture, UnchangedBytesAreNotWrittenAgainAndTheFolderIsMadeOnceUntilAWriteFails) {
    for (const bool thread : {false, true}) {
        SCOPED_TRACE(thread ? "writer thread" : "caller's thread");
        files->landed.clear();
        files->ensureCalls = 0;
        files->files.clear();
        SaveSystem::LoadGame(services);  // a new player's file
        if (thread) SaveSystem::StartWriter(services);
        const std::string fresh = SaveSystem::Serialize(SaveData{});
        std::vector<std::string> texts;
        for (const int coins : {1, 1, 2, 2, 1}) {
            texts.push_back(Save(coins));
            SaveSystem::Flush();  // one at a time, so none replaces another while it waits
        }
        EXPECT_EQ(files->landed, (std::vector<std::string>{fresh, texts[0], texts[2], texts[4]}));
        EXPECT_EQ(files->ensureCalls, 1);

        // After a failure nothing is taken for granted: the same bytes are
        // written again, into a folder made again.
        files->writeError = "No space left on device";
        const std::string c = Save(3);
        SaveSystem::Flush();
        files->writeError.clear();
        Save(3);
        SaveSystem::Flush();
        EXPECT_EQ(files->landed.back(), c);
        EXPECT_EQ(files->files[kPath], c);
        EXPECT_EQ(files->ensureCalls, 2);
        SaveSystem::ReportFailedWrites();
        EXPECT_EQ(Debug::ErrorLines().size(), 1u);
        SaveSystem::StopWriter();
        Debug::Clear();
    }
}

// The next start would refuse such a file and fall back to the backup.
TEST_F(WriterFixture, ARecordTooLargeForTheReaderIsNotWrittenAndTheOldFileIsKept) {
    SaveSystem::LoadGame(services);
    const std::string kept = Save(1);
    for (int i = 0; i < 20000; ++i) SaveSystem::currentSaveData.levels.push_back({0, i});
    ASSERT_GT(SaveSystem::Serialize(SaveSystem::currentSaveData).size(), SaveSystem::kMaxFileBytes);
    Debug::Clear();
    EXPECT_FALSE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath], kept);
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    const std::string& line = Debug::ErrorLines()[0];
    for (const std::string& part :
         {std::string("reader would refuse"), std::to_string(SaveSystem::kMaxFileBytes), std::string("kept the old file")})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
}

TEST_F(WriterFixture, ASaveWaitingBehindTheOneInFlightIsReplacedByANewerOne) {
    SaveSystem::LoadGame(services);
    SaveSystem::Flush();
    SaveSystem::StartWriter(services);
    files->landed.clear();
    files->Shut();
    const std::string first = Save(10);
    files->WaitForWritesBegun(2);  // the new player's file, then this one, held at the gate
    Save(11);
    const std::string last = Save(12);
    files->Open();
    SaveSystem::Flush();
    EXPECT_EQ(files->landed, (std::vector<std::string>{first, last})) << "11 was replaced while it waited";
    EXPECT_EQ(files->files[kPath], last);
    EXPECT_EQ(files->files[kPath + ".bak"], first);
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST_F(WriterFixture, StoppingWaitsForTheSaveInFlightAndTheOneWaitingThenWritesAtOnce) {
    SaveSystem::StartWriter(services);
    files->Shut();
    const std::string first = Save(20);
    files->WaitForWritesBegun(1);
    const std::string second = Save(21);
    // The gate opens a little later from elsewhere; Stop must not return before.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        files->Open();
    });
    SaveSystem::StopWriter();
    EXPECT_EQ(files->landed, (std::vector<std::string>{first, second}));
    opener.join();
    // Without the thread a save is on the file when SaveGame returns.
    const std::string third = Save(22);
    EXPECT_EQ(files->files[kPath], third);
}

TEST(SaveWriterFrames, AWriteThatFailsOnTheWriterThreadIsLoggedOnceInTheNextFrame) {
    engine::Engine e;
    e.services().dataPath = "/data";
    auto& files = engine::Services::Install<ScriptedFiles>(e.services().files);
    files.folders.insert("/data");
    files.gatedPath = kPath;
    SaveSystem::currentSaveData = SaveData{};
    Debug::Clear();
    Debug::SetEcho(false);
    auto* gc = e.CreateGameObject("GameController")->AddComponent<GameController>();
    e.Step(1.0f / 60);  // Start: loads, and writes the new player's file
    ASSERT_TRUE(files.files.count(kPath));
    SaveSystem::StartWriter(e.services());

    files.writeError = "No space left on device";
    gc->incomeCoinsNum = 5;
    gc->SaveData();
    SaveSystem::Flush();
    EXPECT_TRUE(Debug::ErrorLines().empty()) << "the writer thread logs nothing itself";
    e.Step(1.0f / 60);
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("progress not saved"), std::string::npos) << Debug::ErrorLines()[0];
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left"), std::string::npos) << Debug::ErrorLines()[0];
    e.Step(1.0f / 60);
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);

    SaveSystem::StopWriter();
    Debug::SetEcho(true);
}

// Without threads (a browser page) the saves are the frame's task-phase work:
// the file holds each frame's last save at the frame's end, the writer's
// memory and its "same bytes are not written" hold, and the barrier writes
// what waits at once.
TEST(SaveWriterFrames, WithAPumpedRunnerEachFramesLastSaveIsOnTheFileAtTheFramesEnd) {
    engine::Engine e;
    e.services().dataPath = "/data";
    e.services().tasks = std::make_shared<engine::TaskRunner>(engine::TaskRunner::Mode::pumped);
    auto& files = engine::Services::Install<engine::FakeFiles>(e.services().files);  // not thread-safe: fine here
    files.folders.insert("/data");
    SaveSystem::currentSaveData = SaveData{};
    Debug::Clear();
    Debug::SetEcho(false);
    auto* gc = e.CreateGameObject("GameController")->AddComponent<GameController>();
    e.Step(1.0f / 60);
    SaveSystem::StartWriter(e.services());
    files.writes.clear();

    gc->incomeCoinsNum = 1;
    gc->SaveData();
    gc->incomeCoinsNum = 2;
    gc->SaveData();
    const std::string two = SaveSystem::Serialize(SaveSystem::currentSaveData);
    EXPECT_TRUE(files.writes.empty()) << "nothing written inside the frame";
    e.Step(1.0f / 60);
    EXPECT_EQ(files.writes, (std::vector<std::string>{kPath})) << "the frame's last save only";
    EXPECT_EQ(files.files[kPath], two);

    gc->SaveData();  // the file holds these bytes already
    e.Step(1.0f / 60);
    EXPECT_EQ(files.writes.size(), 1u);

    gc->incomeCoinsNum = 3;
    gc->SaveData();
    SaveSystem::Flush();  // the durability barrier runs the write inline
    EXPECT_EQ(files.files[kPath], SaveSystem::Serialize(SaveSystem::currentSaveData));
    EXPECT_EQ(files.files[kPath + ".bak"], two);
    EXPECT_TRUE(Debug::ErrorLines().empty());
    SaveSystem::StopWriter();
    Debug::SetEcho(true);
}
