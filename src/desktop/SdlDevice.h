// The desktop's device services: SDL's clipboard (video must be up) and a
// short rumble on the first game controller that has one; a machine with
// no controller simply does not vibrate. Reachability is assumed.
#pragma once

#include "platform/Device.h"

typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

class SdlDevice : public engine::Device {
public:
    SdlDevice() = default;
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    static constexpr unsigned kRumbleMs = 200;  ///< length of one vibration

    void Vibrate() override;
    engine::NetworkReachability internetReachability() const override {
        return engine::NetworkReachability::ViaLocalArea;
    }
    void SetClipboard(const std::string& text) override;
    std::string GetClipboard() const override;

private:
    SDL_GameController* controller_ = nullptr;  // opened on the first vibration
    bool looked_ = false;                       // a controller has been looked for
};

}  // namespace desktop
