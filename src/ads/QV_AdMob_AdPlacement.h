// Where in the game an ad of one unit may be shown and how often: the limit
// rules, the history they need (persisted in the stored settings under keys
// made from uniqueId), the crediting of a finished show and when the
// placement will next allow one. Times are the clock service's local time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/Location.h"
#include "ads/QV_AdMob_AdReward.h"
#include "ads/QV_AdMob_AdUnitId.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Services.h"

namespace Qorvell::AdsSystem::Core {

class QV_AdMob_AdPlacement : public engine::Object, public std::enable_shared_from_this<QV_AdMob_AdPlacement> {
public:
    enum class LimitType : std::int32_t {
        MaxNumberInTimeFrame = 0,
        MaxNumberInLevelFrame = 1,
        MaxNumberInTimeFrameSequence = 2,
        MaxNumberManualActivation = 3,
    };
    static const char* LimitTypeName(LimitType t);

    struct AdLimit {
        LimitType limitType = LimitType::MaxNumberInTimeFrame;
        // Number of impressions - (time frame; time frame sequence; manual activation)
        std::int32_t numOfImpressions = 0;
        // Limit type - time frames
        std::int32_t timeLimit = 0;  ///< seconds
        // Limit type - level frame
        std::int32_t levelNumberLimit = 0;
    };

    // The store and clock come from `services`, which must outlive the placement.
    explicit QV_AdMob_AdPlacement(engine::Services& services) : services_(&services) {}

    std::string name;  ///< the asset's name: analytics events carry it
    std::string uniqueId;
    bool isEnabled = true;
    std::shared_ptr<QV_AdMob_AdUnitId> adUnitId;
    Editable::Location location = Editable::Location::LevelComplete;
    std::vector<AdLimit> limitConditions;
    // "If set to true all conditions must be fulfilled to proceed with ad"
    bool allLimitsMustBeOk = true;
    Editable::QV_AdMob_AdReward reward;
    std::optional<std::vector<engine::DateTime>> timesWhenShown;  ///< none: never shown nor loaded
    bool canSaveFirstTimeShown = false;
    engine::DateTime firstTimeShown;  ///< the zero date-time until a window opens
    bool manuallyActivated = false;
    std::int32_t numOfAdImpressions = 0;
    std::int32_t timeLimitShownInSequence = 0;
    std::int32_t numOfLevelsShown = 0;

    // Raised after every credited show, whichever placement.
    static inline engine::Event<> onAdClosed;
    // While onAdClosed is raised: the placement credited (null otherwise), for
    // a listener that cares about its own placement's closes only.
    static inline const QV_AdMob_AdPlacement* closing = nullptr;

    static constexpr std::size_t kTimesKept = 12;  ///< shown times that survive a restart

    bool ShowAdConditionOk(bool peek);
    bool CheckLimit(const AdLimit& limit, bool peek);
    bool IsAdTypeMatching(QV_AdMob_AdUnitId::AdType adType) const;
    bool TryAndShowAd();
    void DidShowAd();
    void HideBanner();
    void ManualLimitReset();
    engine::DateTime GetNextAvailableTime() const;
    void LoadTimes();
    void SaveTimes();

private:
    engine::DateTime Now() const { return services_->clock->Now(); }
    void ResetSequence();
    // The shown time `n` shows back, which opens the time frame now in force;
    // null (logged under `tag`) when the frame cannot hold the placement back.
    const engine::DateTime* TimeFrameStart(int n, const char* tag) const;

    engine::Services* services_;
};

}  // namespace Qorvell::AdsSystem::Core
