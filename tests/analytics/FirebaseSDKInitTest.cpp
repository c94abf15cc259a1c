// The first service's start-up: one dependency check before the first frame,
// its completion on a worker thread, the failure line.
#include "analytics/FirebaseSDKInit.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "fixtures/AnalyticsFixture.h"
#include "fixtures/TempFolder.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"

using analytics_test::AnalyticsFixture;
using engine::analytics::DependencyStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FirebaseSDKInit = AnalyticsFixture;

// Adding the component starts nothing; the check begins with the frames, and three of them still
// start just one.
TEST_F(FirebaseSDKInit, StartsOneCheckBeforeTheFirstFrameAndObtainsTheAppOnTheWorker) {
    engine.CreateGameObject("Firebase")->AddComponent<QV::FirebaseAnalytics::FirebaseSDKInit>();
    EXPECT_EQ(first.checksStarted, 0);
    engine.RunFrames(3, 1.0f / 60);
    EXPECT_EQ(first.checksStarted, 1);

    // Ends the check by hand, in the place of the real service. The completion has run by the time
    // this returns, so the counts below can be read at once.
    ASSERT_TRUE(first.CompleteCheck(DependencyStatus::Available));
    EXPECT_EQ(first.defaultAppCalls, 1);
    EXPECT_NE(first.defaultAppThread, std::this_thread::get_id());
    EXPECT_THAT(engine::Debug::ErrorLines(), IsEmpty());
}

// Events do not wait for the check: one is sent while it is pending and one after it failed. A
// failed check never asks for the default app.
TEST_F(FirebaseSDKInit, AFailedCheckWritesTheStatusNameAndEventsStillGoOut) {
    engine.CreateGameObject("Firebase")->AddComponent<QV::FirebaseAnalytics::FirebaseSDKInit>();
    CreateEvents();
    engine.Step(1.0f / 60);
    // With the default arguments just the plain name goes out, with no funnel step, even in a
    // first run.
    Events::LogDependentEvent("upgrade_health");  // before the check completes
    ASSERT_TRUE(first.CompleteCheck(DependencyStatus::FolderUnwritable));
    Events::LogDependentEvent("upgrade_range");
    EXPECT_EQ(first.defaultAppCalls, 0);
    EXPECT_THAT(engine::Debug::ErrorLines(),
                ElementsAre("Could not resolve all Firebase dependencies: FolderUnwritable"));
    EXPECT_THAT(first.events, ElementsAre("upgrade_health", "upgrade_range"));
}

// The shipped file sink: a data folder whose analytics folder cannot be made.
TEST(FirebaseSDKInitWithFileSink, ReportsTheSinksStatusWhenItsFolderIsUnusable) {
    // The error log is shared by the whole process, so it is emptied first and again after each
    // case.
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
    // The two switches choose the state of the data folder; errors is the full log expected from
    // it.
    struct Case {
        bool withFolder;
        bool blockFolder;
        std::vector<std::string> errors;
    };
    for (const Case& c : {Case{true, false, {}},
                          Case{true, true, {"Could not resolve all Firebase dependencies: FolderUnwritable"}},
                          Case{false, false, {"Could not resolve all Firebase dependencies: NoDataFolder"}}}) {
        testing_support::TempFolder tmp;
        // A plain file already holding the name "analytics" keeps the sink from making a folder
        // there.
        if (c.blockFolder) testing_support::TempFolder::Write(tmp / "analytics", "not a folder");
        {
            engine::Engine e;
            if (c.withFolder) e.services().dataPath = tmp.path();
            e.CreateGameObject("Firebase")->AddComponent<QV::FirebaseAnalytics::FirebaseSDKInit>();
            // One frame is enough to start the check.
            e.Step(1.0f / 60);
            // The check finishes on another thread. Without this wait the log could be compared
            // before its line is written.
            e.services().firstAnalytics->WaitForDependencyCheck();
        }
        EXPECT_EQ(engine::Debug::ErrorLines(), c.errors);
        // Only a usable folder leaves something on disk to look for.
        if (c.withFolder && !c.blockFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(tmp / "analytics"));
        }
        engine::Debug::Clear();
    }
    engine::Debug::SetEcho(true);
}

}  // namespace
