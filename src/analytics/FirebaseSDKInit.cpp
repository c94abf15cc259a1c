// The first analytics service's start-up.
#include "FirebaseSDKInit.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/FirstAnalyticsService.h"

namespace QV::FirebaseAnalytics {

void FirebaseSDKInit::Start() {
    auto& service = engine().services().firstAnalytics;
    if (!service) return;
    // Runs on the worker: touches nothing of the scene, so the component may be gone by then.
    service->CheckAndFixDependenciesAsync(
        [](engine::analytics::FirstAnalyticsService& sdk, engine::analytics::DependencyStatus status) {
            if (status == engine::analytics::DependencyStatus::Available) {
                sdk.DefaultApp();
                return;
            }
            engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                                    engine::analytics::DependencyStatusName(status));
        });
}

}  // namespace QV::FirebaseAnalytics
