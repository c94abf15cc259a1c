// The engine's services, reached as engine.services(): the data folder, file
// operations, stored settings, clock, random source, device and application
// life. Each is an interface with a real implementation installed here and a
// test double to swap in:
//
//   service      default            double
//   files        DiskFiles          FakeFiles
//   clock        SystemClock        FakeClock
//   random       XoshiroRandom      ScriptedRandom
//   decorRandom  XoshiroRandom      ScriptedRandom
//   device       RecordingDevice    RecordingDevice (the desktop installs its own)
//   settings()   FileSettingsStore  MemorySettingsStore   (in memory while dataPath is empty)
//   firstAnalytics   FirstAnalyticsFileSink   FirstAnalyticsRecorder   (analytics_sdk/)
//   secondAnalytics  SecondAnalyticsFileSink  SecondAnalyticsRecorder
//   mobileAds    ScriptedAds (never fills)  ScriptedAds; hosts install SimulatedAds (ads_sdk/)
//   tasks        TaskRunner (threads; pumped without them)  TaskRunner(Mode::pumped)
//
//   auto& clock = Services::Install<FakeClock>(engine.services().clock);
#pragma once

#include <memory>
#include <string>

#include "Application.h"
#include "Clock.h"
#include "Device.h"
#include "Files.h"
#include "Random.h"
#include "SettingsStore.h"

namespace engine {

namespace ads {
class MobileAds;
}
namespace analytics {
class FirstAnalyticsService;
class SecondAnalyticsService;
}  // namespace analytics
class TaskRunner;

struct Services {
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The persistent data folder, without a trailing '/'. Hosts set it before
    // the game starts: from --data-dir, else the desktop's per-user folder.
    std::string dataPath;
    std::shared_ptr<Files> files;    ///< every read and write of the game (shared with the settings store)
    // The one runner of background work (saves, analytics appends, the ad
    // network's deliveries); declared before the services that post to it,
    // so it outlives them.
    std::shared_ptr<TaskRunner> tasks;
    std::unique_ptr<Clock> clock;    ///< local date and time
    std::unique_ptr<Random> random;  ///< seeded with XoshiroRandom::kDefaultSeed; hosts seed it (--seed)
    // Draws that change only the picture (scenery tiles and props): a stream
    // of their own, so what is drawn never shifts the play's draws.
    std::unique_ptr<Random> decorRandom;
    std::unique_ptr<Device> device;  ///< vibration, reachability, clipboard
    Application application;         ///< Quit and the quitting event
    // The two analytics services; the game reaches them only here.
    std::shared_ptr<analytics::FirstAnalyticsService> firstAnalytics;
    std::shared_ptr<analytics::SecondAnalyticsService> secondAnalytics;
    // The mobile ads SDK; the ad formats reach it only here.
    std::shared_ptr<ads::MobileAds> mobileAds;

    // The stored settings, opened on first use from dataPath + "/settings.json"
    // through `files` (held in memory only while dataPath is empty) and opened
    // again if dataPath or `files` has changed since. Do not keep the reference
    // past the call. Unwritten changes are saved once more at quit.
    SettingsStore& settings();
    // Puts `store` in place of the file-backed store, until the next call.
    void SetSettings(std::unique_ptr<SettingsStore> store);

    // Replaces the service in `slot` with a new T and returns it, typed.
    template <typename T, typename Slot, typename... Args>
    static T& Install(Slot& slot, Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        slot = std::move(made);
        return ref;
    }

private:
    std::unique_ptr<SettingsStore> settings_;
    std::string settingsFolder_;            // dataPath the store was opened for
    std::shared_ptr<Files> settingsFiles_;  // files the store was opened with
    bool settingsPinned_ = false;           // set by SetSettings: never reopened
};

}  // namespace engine
