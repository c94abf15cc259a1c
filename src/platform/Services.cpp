// Default services and the lazily opened settings store.
#include "Services.h"

#include "DiskFiles.h"
#include "FileSettingsStore.h"
#include "MemorySettingsStore.h"
#include "RecordingDevice.h"
#include "SystemClock.h"
#include "TaskRunner.h"
#include "XoshiroRandom.h"
#include "ads_sdk/ScriptedAds.h"
#include "analytics_sdk/FirstAnalyticsFileSink.h"
#include "analytics_sdk/SecondAnalyticsFileSink.h"

namespace engine {

Services::Services()
    : files(std::make_shared<DiskFiles>()),
      tasks(std::make_shared<TaskRunner>()),
      clock(std::make_unique<SystemClock>()),
      random(std::make_unique<XoshiroRandom>()),
      decorRandom(std::make_unique<XoshiroRandom>()),
      device(std::make_unique<RecordingDevice>()),
      firstAnalytics(std::make_shared<analytics::FirstAnalyticsFileSink>(*this)),
      secondAnalytics(std::make_shared<analytics::SecondAnalyticsFileSink>(*this)),
      mobileAds(std::make_shared<ads::ScriptedAds>()) {
    // Changes are written as they are made; this only retries a failed write.
    // The analytics keep their lines back until a point that matters: quit is one.
    application.quitting.Subscribe([this] {
        if (settings_) settings_->Save();
        if (firstAnalytics) firstAnalytics->Persist();
        if (secondAnalytics) secondAnalytics->Persist();
    }, this);
    // The game sends the second service's events at a level's start and end:
    // the first service's events become durable then too.
    static_cast<analytics::SecondAnalyticsFileSink&>(*secondAnalytics).afterSend = [this] {
        if (firstAnalytics) firstAnalytics->Persist();
    };
}

Services::~Services() = default;

SettingsStore& Services::settings() {
    // The files are compared by pointer, so swapping in another instance reopens the store even if
    // its type is the same.
    if (settings_ && !settingsPinned_ && (settingsFolder_ != dataPath || settingsFiles_ != files)) {
        settings_->Save();
        settings_.reset();
    }
    if (!settings_) {
        settingsFolder_ = dataPath;
        settingsFiles_ = files;
        if (dataPath.empty()) settings_ = std::make_unique<MemorySettingsStore>();
        else settings_ = std::make_unique<FileSettingsStore>(files, dataPath + "/settings.json");
    }
    return *settings_;
}

void Services::SetSettings(std::unique_ptr<SettingsStore> store) {
    settings_ = std::move(store);
    // A null store lifts the pin, and the next settings() call opens one from dataPath again.
    settingsPinned_ = settings_ != nullptr;
}

}  // namespace engine
