// The analytics wrapper: the first-run flag and the funnel algorithm.
#include "FirebaseAnalyticsEvents.h"

#include <exception>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/FirstAnalyticsService.h"

namespace QV::FirebaseAnalytics {

bool FirebaseAnalyticsEvents::IsGameFirstTimeOpened(const engine::SettingsStore& store) {
    return !store.HasKey(FTU_PATH) || store.GetInt(FTU_PATH, 0) == 0;
}

// The stored number is the inverse of the argument: 0 means the first run is still going on, 1
// means it is over.
void FirebaseAnalyticsEvents::SetIsGameFirstTimeOpened(engine::SettingsStore& store, bool value) {
    store.SetInt(FTU_PATH, value ? 0 : 1);
}

// A value outside the enum gets the same empty text as none.
std::string_view FirebaseAnalyticsEvents::SuffixName(Suffix suf) {
    switch (suf) {
        case Suffix::_imp: return "_imp";
        case Suffix::_click: return "_click";
        case Suffix::none: break;
    }
    return "";
}

// Only memory is reset; the stored first-run flag stays as it is.
void FirebaseAnalyticsEvents::ResetForTests() {
    Instance.reset();
    CanInvokeEvents = true;
    FirstTimeExperience = true;
    step = 1;
    lastStep = 1;
    stepIndex.clear();
    isLoggingPaused = false;
    resuming = false;
}

// The initializers follow the member order of RunState, so a new field must be added at the same
// position in both. Instance and resuming are not part of the saved state.
FirebaseAnalyticsEvents::RunState FirebaseAnalyticsEvents::SaveRunState() {
    return {CanInvokeEvents, FirstTimeExperience, step, lastStep, stepIndex, isLoggingPaused};
}

void FirebaseAnalyticsEvents::ResumeRun(RunState state) {
    // The reset comes first because it also clears Instance and resuming; resuming is set last for
    // the next Awake to consume.
    ResetForTests();
    CanInvokeEvents = state.canInvokeEvents;
    FirstTimeExperience = state.firstTimeExperience;
    step = state.step;
    lastStep = state.lastStep;
    stepIndex = std::move(state.stepIndex);
    isLoggingPaused = state.isLoggingPaused;
    resuming = true;
}

void FirebaseAnalyticsEvents::Awake() {
    // A second component destroys its own game object and returns before it can touch the stored
    // flag or subscribe.
    if (Instance && Instance.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    auto& settings = engine().services().settings();
    // A session that goes on the run of the one before leaves the flag as that one had it.
    if (!std::exchange(resuming, false)) SetIsGameFirstTimeOpened(settings, !settings.HasKey(FTU_PATH));
    // The first run is over once the player quits; a run that ends without
    // the notification still counts, because the key now exists. A session
    // ended for another in the same run is no quit.
    engine().services().application.quitting.Subscribe([this] {
        if (!engine().services().application.switching)
            SetIsGameFirstTimeOpened(engine().services().settings(), false);
    }, this);
}

void FirebaseAnalyticsEvents::OnDestroy() { engine().services().application.quitting.Unsubscribe(this); }

void FirebaseAnalyticsEvents::LogDependentEvent(std::string_view eventName, LogType logType, Suffix suf,
                                                bool saveStep) {
    if (!CanInvokeEvents || eventName.empty()) return;
    LogEvent(eventName, logType, suf, saveStep);
}

void FirebaseAnalyticsEvents::LogIndependentEvent(std::string_view eventName, LogType logType, Suffix suf,
                                                  bool saveStep) {
    LogEvent(eventName, logType, suf, saveStep);
}

void FirebaseAnalyticsEvents::LogEvent(std::string_view eventName, LogType logType, Suffix suf, bool saveStep) {
    FirebaseAnalyticsEvents* self = Instance.get();
    if (!self) return;
    // The suffix becomes part of the name before Send, so "shop" and "shop_click" have separate
    // entries in stepIndex.
    const std::string name = std::string(eventName) + std::string(SuffixName(suf));
    std::string failure;
    // Both an exception and a returned error text end up in failure, so a failing service costs a
    // log line and does not reach the caller.
    try {
        failure = self->Send(name, logType, saveStep);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) engine::Debug::LogError("Firebase event: " + name + "\n" + failure);
}

// Example from a fresh state: A with saveStep sends ftu_step_1_A, then B without it sends
// ftu_step_2_B, leaving step and lastStep at 3. A with saveStep again goes back to step 1 and
// pauses, so A and a following B only move step to 3. A new C with saveStep ends the pause and
// sends ftu_step_3_C.
std::string FirebaseAnalyticsEvents::Send(const std::string& name, LogType logType, bool saveStep) {
    auto& services = engine().services();
    engine::analytics::FirstAnalyticsService* service = services.firstAnalytics.get();
    if (!service) return "no first analytics service is installed";

    if (logType != LogType::RegularOnly) {
        if (FirstTimeExperience && IsGameFirstTimeOpened(services.settings())) {
            const auto found = stepIndex.find(name);
            // -1 stands for a name with no saved step; saved steps start at 1.
            const std::int32_t a = found == stepIndex.end() ? -1 : found->second;
            if (a == -1 && saveStep) {
                isLoggingPaused = false;
                step = lastStep;
                stepIndex[name] = step;
            } else if (a >= 0) {
                step = a;
                if (saveStep) isLoggingPaused = true;
            }
            // lastStep rises only when new ground is reached; during a replay step is below it and
            // it keeps its value.
            if (step >= lastStep) lastStep = step + 1;
            // Replaying a step already reached: count it, send nothing.
            if (!canRepeatEvents && isLoggingPaused) {
                ++step;
            } else {
                // An error returns at once: step is not advanced and the plain event is not sent.
                if (auto err = service->LogEvent("ftu_step_" + std::to_string(step) + "_" + name); !err.empty())
                    return err;
                ++step;
            }
        }
        if (logType == LogType::FtuOnly) return {};
    }
    return service->LogEvent(name);
}

}  // namespace QV::FirebaseAnalytics
