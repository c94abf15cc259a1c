// The desktop's device services: SDL's clipboard (video must be up) and a
// short rumble on the game pads plugged in; a machine with no pad simply
// does not vibrate. Reachability is assumed.
#pragma once

#include "Gamepads.h"
#include "platform/Device.h"

namespace desktop {

class SdlDevice : public engine::Device {
public:
    static constexpr unsigned kRumbleMs = 200;  ///< length of one vibration

    void Vibrate() override { pads.Rumble(kRumbleMs); }
    engine::NetworkReachability internetReachability() const override {
        return engine::NetworkReachability::ViaLocalArea;
    }
    void SetClipboard(const std::string& text) override;
    std::string GetClipboard() const override;

    Gamepads pads;  ///< the host hands it the pads' plug events
};

}  // namespace desktop
