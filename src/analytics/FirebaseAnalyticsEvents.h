// The first analytics service's event wrapper: plain events by name, a suffix
// appended to the name, and during the very first run on a device the
// numbered first-run funnel ("ftu_step_<k>_<name>"). One live component; its
// operations are class-wide. The service is engine.services().firstAnalytics;
// the first-run flag "ZNRP_FTU" is in the stored settings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class SettingsStore;
}

namespace QV::FirebaseAnalytics {

class FirebaseAnalyticsEvents : public engine::Component {
public:
    enum class LogType : std::int32_t {
        RegularOnly = 0,     ///< only the plain event
        Regular_Or_Ftu = 1,  ///< the plain event, and during the first run its funnel twin
        FtuOnly = 2,         ///< only the funnel event, and only during the first run
    };
    enum class Suffix : std::int32_t { none = 0, _imp = 1, _click = 2 };

    bool canRepeatEvents = false;  ///< authored: send funnel events again for steps already reached

    // Set in Awake by the first component; reads null once its object is gone.
    static inline engine::Ref<FirebaseAnalyticsEvents> Instance;
    static inline bool CanInvokeEvents = true;      ///< master switch for dependent events
    static inline bool FirstTimeExperience = true;  ///< master switch for the funnel
    static constexpr std::string_view FTU_PATH = "ZNRP_FTU";

    // Funnel state: memory only, one run long (the process is the run).
    static inline std::int32_t step = 1;       ///< number of the next funnel step
    static inline std::int32_t lastStep = 1;   ///< one above the highest step used so far
    static inline std::map<std::string, std::int32_t, std::less<>> stepIndex;  ///< steps of step-saving events
    static inline bool isLoggingPaused = false;  ///< the funnel is replaying a step already reached
    static inline bool resuming = false;         ///< ResumeRun was called; the next Awake keeps the stored flag

    // The first-run flag: true when "ZNRP_FTU" is absent or holds 0; writing
    // true stores 0, false stores 1.
    static bool IsGameFirstTimeOpened(const engine::SettingsStore& store);
    static void SetIsGameFirstTimeOpened(engine::SettingsStore& store, bool value);

    // Sends the event (and its funnel twin) to the first service. A failure
    // is written to the error log, nothing more. With no live Instance there
    // is no engine to send through and the call does nothing.
    static void LogEvent(std::string_view eventName, LogType logType = LogType::RegularOnly,
                         Suffix suf = Suffix::none, bool saveStep = false);
    // LogEvent when CanInvokeEvents is set and the name is not empty. Every game call site uses this.
    static void LogDependentEvent(std::string_view eventName, LogType logType = LogType::RegularOnly,
                                  Suffix suf = Suffix::none, bool saveStep = false);
    static void LogIndependentEvent(std::string_view eventName, LogType logType = LogType::RegularOnly,
                                    Suffix suf = Suffix::none, bool saveStep = false);

    // "" for none, else "_imp" or "_click".
    static std::string_view SuffixName(Suffix suf);

    // The class-wide state lives for the whole process, while tests run many
    // games in one: this puts every class-wide field back to its initial value.
    static void ResetForTests();
    // The run's class-wide state, kept while the host swaps one game session
    // for another in the same run (a replay watched in between, which starts
    // from a reset state of its own). The next Awake after ResumeRun leaves
    // the stored first-run flag as the run had it.
    struct RunState {
        bool canInvokeEvents = true;
        bool firstTimeExperience = true;
        std::int32_t step = 1, lastStep = 1;
        std::map<std::string, std::int32_t, std::less<>> stepIndex;
        bool isLoggingPaused = false;
    };
    static RunState SaveRunState();
    static void ResumeRun(RunState state);

    void Awake() override;
    void OnDestroy() override;

private:
    // The funnel and the plain event for `name` (suffix included); the
    // failure's text, empty when everything went out.
    std::string Send(const std::string& name, LogType logType, bool saveStep);
};

}  // namespace QV::FirebaseAnalytics
