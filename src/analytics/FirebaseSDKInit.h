// Starts the first analytics service before the first frame: its dependency
// check-and-fix runs on a worker thread, and the completion there only
// obtains the default app or writes the failure to the error log. Events
// logged before it completes go straight to the service.
#pragma once

#include "platform/Component.h"

namespace QV::FirebaseAnalytics {

class FirebaseSDKInit : public engine::Component {
public:
    void Start() override;
};

}  // namespace QV::FirebaseAnalytics
