// The ad placements' history in the stored settings (split long counters,
// the packed string array of shown times, date-time ticks) on arbitrary
// bytes as the settings file: loaded by a placement with every kind of limit,
// asked when it next allows a show, credited a show and written back; a
// second placement then reads what the first wrote, and must read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/QV_AdMob_AdPlacement.h"
#include "ads/StoredValues.h"
#include "platform/FakeClock.h"
#include "platform/FakeFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

using Qorvell::AdsSystem::Core::QV_AdMob_AdPlacement;
namespace StoredValues = Qorvell::AdsSystem::Core::StoredValues;
using Limit = QV_AdMob_AdPlacement::AdLimit;
using LimitType = QV_AdMob_AdPlacement::LimitType;

engine::Services& TheServices() {
    static engine::Services* services = [] {
        auto* s = new engine::Services;
        engine::Services::Install<engine::FakeClock>(s->clock, engine::DateTime{2026, 3, 14, 10, 0, 0, 0, 60});
        return s;
    }();
    return *services;
}

std::shared_ptr<QV_AdMob_AdPlacement> Placement(engine::Services& services, const std::string& uniqueId) {
    auto p = std::make_shared<QV_AdMob_AdPlacement>(services);
    p->uniqueId = uniqueId;
    p->limitConditions = {Limit{LimitType::MaxNumberInTimeFrame, 3, 600, 0},
                          Limit{LimitType::MaxNumberInTimeFrameSequence, 2, 3600, 0},
                          Limit{LimitType::MaxNumberInLevelFrame, 0, 0, 2},
                          Limit{LimitType::MaxNumberManualActivation, 5, 0, 0}};
    p->allLimitsMustBeOk = false;
    p->LoadTimes();
    return p;
}

// What a placement keeps of its history across a restart, in the stored form.
std::vector<std::string> History(const QV_AdMob_AdPlacement& p) {
    std::vector<std::string> h{std::to_string(p.numOfAdImpressions), std::to_string(p.timeLimitShownInSequence),
                               StoredValues::PackDateTime(p.firstTimeShown), p.timesWhenShown ? "some" : "none"};
    if (p.timesWhenShown) {  // the newest that a restart keeps
        const std::size_t n = p.timesWhenShown->size(), from = n > QV_AdMob_AdPlacement::kTimesKept ? n - QV_AdMob_AdPlacement::kTimesKept : 0;
        for (std::size_t i = from; i < n; ++i) h.push_back(StoredValues::PackDateTime((*p.timesWhenShown)[i]));
    }
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
    engine::Services& services = TheServices();
    auto files = std::make_shared<engine::FakeFiles>();
    files->folders.insert("/d");
    files->files["/d/settings.json"] = std::string(reinterpret_cast<const char*>(data), size);
    services.SetSettings(std::make_unique<engine::FileSettingsStore>(files, "/d/settings.json"));

    // The stored forms read directly, under the keys the fuzzer is given.
    engine::SettingsStore& store = services.settings();
    for (const std::string key : {"p", "q"}) {
        (void)StoredValues::GetLong(store, key + "_impressions", -1);
        for (const std::string& text : StoredValues::GetStringArray(store, key + "_times"))
            (void)StoredValues::UnpackDateTime(text, *services.clock);
    }

    for (const std::string id : {"p", "q"}) {
        auto first = Placement(services, id);
        (void)first->ShowAdConditionOk(true);
        (void)first->GetNextAvailableTime();
        first->DidShowAd();
        (void)first->GetNextAvailableTime();
        auto second = Placement(services, id);
        if (History(*second) != History(*first)) std::abort();  // written, but read back otherwise
    }
    (void)store.Save();
    services.SetSettings(nullptr);
    return 0;
}
