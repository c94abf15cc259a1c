/*
 * Decides whether an ad may be shown at one place in the game and keeps the show history that the
 * decision reads. A check walks the configured limits, a show is handed to the ad unit, and
 * crediting it updates counts and times, stores them and tells listeners. The sequence limit ties
 * check and credit together: the check arms the window start, which the next credited show
 * records. The level count and the manual activation live in memory only, so a restart clears
 * them.
 */
#include "ads/QV_AdMob_AdPlacement.h"

#include <algorithm>
#include <climits>

#include "ads/StoredValues.h"
#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::Core {
namespace {

constexpr const char* kLimit = "Ad placement Limit";
constexpr const char* kNext = "Ad placement Limit 2";
// The messages read, in order: not set up properly; no ad was ever shown at this position; surely
// below the limit, as fewer were shown in total; not enough time has passed; computes and returns
// the time.
constexpr const char* kBadSetup = "nije dobro podesen";
constexpr const char* kNeverShown = "nikad nije prikazana reklama na ovoj poziciji";
constexpr const char* kBelowLimit = "sigurno nije dosao do limita jer je ukupno prikazano manje puta";
constexpr const char* kTooSoon = "nije proslo dovoljno vremena";
constexpr const char* kComputed = "racuna i vraca vreme";

// A show counter one higher, held at the largest int: a wrapped, negative
// count would read as "never shown" to the limits.
std::int32_t OneMore(std::int32_t n) { return n == INT32_MAX ? n : n + 1; }

// A stored count as the int the placement keeps, held to 0..INT32_MAX.
std::int32_t StoredCount(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)); }

}  // namespace

const char* QV_AdMob_AdPlacement::LimitTypeName(LimitType t) {
    switch (t) {
        case LimitType::MaxNumberInTimeFrame: return "MaxNumberInTimeFrame";
        case LimitType::MaxNumberInLevelFrame: return "MaxNumberInLevelFrame";
        case LimitType::MaxNumberInTimeFrameSequence: return "MaxNumberInTimeFrameSequence";
        case LimitType::MaxNumberManualActivation: return "MaxNumberManualActivation";
    }
    return "Unknown";
}

// Stops at the first limit that settles the answer, so a level limit listed after it is neither
// checked nor counted. With no limits the answer is allLimitsMustBeOk itself: true when all must
// pass, false when one would do.
bool QV_AdMob_AdPlacement::ShowAdConditionOk(bool peek) {
    if (!isEnabled) {
        QV_Logger::Log("ad location disabled", "Ad placement", this);
        return false;
    }
    for (const AdLimit& limit : limitConditions) {
        const bool ok = CheckLimit(limit, peek);
        if (allLimitsMustBeOk && !ok) return false;
        if (!allLimitsMustBeOk && ok) return true;
    }
    return allLimitsMustBeOk;
}

// Only arms the window: firstTimeShown keeps its old value until DidShowAd, so a repeated check
// before the show finds the window expired and arms it again.
void QV_AdMob_AdPlacement::ResetSequence() {
    timeLimitShownInSequence = 0;
    canSaveFirstTimeShown = true;
}

// With n = 3 and five stored times this gives index 2, the third latest. The pointer goes into
// timesWhenShown and is good only until that list changes.
const engine::DateTime* QV_AdMob_AdPlacement::TimeFrameStart(int n, const char* tag) const {
    if (n == 0) {
        QV_Logger::LogError(kBadSetup, tag, this);
        return nullptr;
    }
    if (!timesWhenShown) {
        QV_Logger::Log(kNeverShown, tag, this);
        return nullptr;
    }
    if (timesWhenShown->size() < static_cast<std::size_t>(n)) {
        QV_Logger::Log(kBelowLimit, tag, this);
        return nullptr;
    }
    return &(*timesWhenShown)[timesWhenShown->size() - static_cast<std::size_t>(n)];
}

bool QV_AdMob_AdPlacement::CheckLimit(const AdLimit& limit, bool peek) {
    const int n = limit.numOfImpressions;
    const double t = limit.timeLimit;
    switch (limit.limitType) {
        case LimitType::MaxNumberInTimeFrame: {
            const engine::DateTime* nth = TimeFrameStart(n, kLimit);
            // The comparison is strict: with 3 shows in 600 seconds, a third-latest show at
            // 10:00:00 still refuses at exactly 10:10:00.
            if (!nth || Now().SecondsSince(*nth) > t) return true;
            QV_Logger::Log(kTooSoon, kLimit, this);
            return false;
        }
        case LimitType::MaxNumberInLevelFrame: {
            int c = numOfLevelsShown;
            // Each check that is not a peek counts as one level. With a limit of 3, the first two
            // after a show refuse and the third passes; a count of 0 passes, which a peek sees
            // right after a show.
            if (!peek) numOfLevelsShown = ++c;
            return c == 0 || c >= limit.levelNumberLimit;
        }
        case LimitType::MaxNumberInTimeFrameSequence: {
            // Disarmed on every check, peek or not; only ResetSequence below arms it again, so a
            // show inside an open window leaves the window's start alone.
            canSaveFirstTimeShown = false;
            if (n == 0) {
                QV_Logger::LogError(kBadSetup, kLimit, this);
                return true;
            }
            const bool inWindow = Now().SecondsSince(firstTimeShown) <= t;
            if (timeLimitShownInSequence < n) {
                QV_Logger::Log(kBelowLimit, kLimit, this);
                if (!inWindow) ResetSequence();
                return true;
            }
            if (inWindow) {
                QV_Logger::Log(kTooSoon, kLimit, this);
                return false;
            }
            ResetSequence();
            return true;
        }
        case LimitType::MaxNumberManualActivation:
            // With n = 5 this passes at 0 to 4 impressions and refuses at 5, until
            // ManualLimitReset sets the count back to 0.
            return manuallyActivated && numOfAdImpressions < n;
    }
    return false;
}

bool QV_AdMob_AdPlacement::IsAdTypeMatching(QV_AdMob_AdUnitId::AdType adType) const {
    return adUnitId && adUnitId->adType == adType;
}

bool QV_AdMob_AdPlacement::TryAndShowAd() {
    if (!adUnitId) {
        QV_Logger::LogError("No Ad Units", kLimit, this);
        return false;
    }
    if (!adUnitId->isEnabled || !adUnitId->isLoaded) return false;
    // shared_from_this needs the placement to be owned by a shared_ptr, and throws otherwise. The
    // limits are not consulted here.
    adUnitId->ShowAd(shared_from_this());
    return true;
}

void QV_AdMob_AdPlacement::DidShowAd() {
    numOfAdImpressions = OneMore(numOfAdImpressions);
    timeLimitShownInSequence = OneMore(timeLimitShownInSequence);
    if (!timesWhenShown) timesWhenShown.emplace();
    const engine::DateTime now = Now();
    if (canSaveFirstTimeShown) {
        canSaveFirstTimeShown = false;
        firstTimeShown = now;
    }
    timesWhenShown->push_back(now);
    SaveTimes();
    numOfLevelsShown = 0;
    // A listener may credit another show, which re-enters this method; restoring the outer value
    // keeps closing right for the listeners still to be called.
    const QV_AdMob_AdPlacement* outer = closing;
    closing = this;
    onAdClosed.Raise();
    closing = outer;
}

void QV_AdMob_AdPlacement::HideBanner() {
    if (!adUnitId) {
        QV_Logger::LogError("No Ad Units", kLimit, this);
        return;
    }
    adUnitId->HideAd();
}

void QV_AdMob_AdPlacement::ManualLimitReset() {
    manuallyActivated = true;
    numOfAdImpressions = 0;
}

// Changes no state, unlike CheckLimit. The first time-based limit in the list decides alone; level
// and manual limits are passed over, as no time can be computed for them.
engine::DateTime QV_AdMob_AdPlacement::GetNextAvailableTime() const {
    const engine::DateTime now = Now();
    for (const AdLimit& limit : limitConditions) {
        const int n = limit.numOfImpressions;
        const double t = limit.timeLimit;
        if (limit.limitType == LimitType::MaxNumberInTimeFrame) {
            const engine::DateTime* nth = TimeFrameStart(n, kNext);
            if (!nth || now.SecondsSince(*nth) > t) return now;
            QV_Logger::Log(kComputed, kNext, this);
            return nth->AddSeconds(t);
        }
        if (limit.limitType == LimitType::MaxNumberInTimeFrameSequence) {
            if (n == 0) {
                QV_Logger::LogError(kBadSetup, kNext, this);
                return now;
            }
            if (timeLimitShownInSequence < n) {
                QV_Logger::Log(kBelowLimit, kNext, this);
                return now;
            }
            if (now.SecondsSince(firstTimeShown) > t) return now;
            QV_Logger::Log(kComputed, kNext, this);
            return firstTimeShown.AddSeconds(t);
        }
    }
    return now;
}

void QV_AdMob_AdPlacement::SaveTimes() {
    engine::SettingsStore& store = services_->settings();
    std::vector<std::string> texts;
    if (timesWhenShown)
        for (const engine::DateTime& t : *timesWhenShown) texts.push_back(StoredValues::PackDateTime(t));
    // The window's start travels as the last element, after the shown times; LoadTimes relies on
    // that position.
    texts.push_back(StoredValues::PackDateTime(firstTimeShown));
    // The five keys are one record: a kill must find all of them or none changed.
    engine::SettingsBatch batch(store);
    StoredValues::SetStringArray(store, uniqueId + "_times", texts);
    StoredValues::SetLong(store, uniqueId + "_shownAmount", timeLimitShownInSequence);
    StoredValues::SetLong(store, uniqueId + "_impressions", numOfAdImpressions);
}

void QV_AdMob_AdPlacement::LoadTimes() {
    engine::SettingsStore& store = services_->settings();
    timeLimitShownInSequence = StoredCount(StoredValues::GetLong(store, uniqueId + "_shownAmount"));
    numOfAdImpressions = StoredCount(StoredValues::GetLong(store, uniqueId + "_impressions"));
    const std::string key = uniqueId + "_times";
    // Without the key timesWhenShown stays as it was; an empty or unreadable entry leaves an empty
    // list instead, with the counts above already loaded.
    if (!store.HasKey(key)) return;
    timesWhenShown.emplace();
    const std::vector<std::string> texts = StoredValues::GetStringArray(store, key);
    if (texts.empty()) return;
    // Every element must read; one that does not makes the whole entry corrupt.
    std::vector<engine::DateTime> times;
    for (const std::string& text : texts) {
        const auto t = StoredValues::UnpackDateTime(text, *services_->clock);
        if (!t) return;
        times.push_back(*t);
    }
    firstTimeShown = times.back();
    times.pop_back();
    // Fifteen stored texts give 14 shown times once the window's start is taken off, so from is 2
    // and the newest 12 stay.
    const std::size_t from = times.size() > kTimesKept ? times.size() - kTimesKept : 0;
    timesWhenShown->assign(times.begin() + static_cast<std::ptrdiff_t>(from), times.end());
}

}  // namespace Qorvell::AdsSystem::Core
