// What the game asks of the device: a vibration, whether the network can be
// reached, and the system clipboard. The engine's default (RecordingDevice)
// does nothing but remember the calls; the desktop host supplies rumble and
// SDL's clipboard.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ViaCarrier = 1,    ///< mobile data network
    ViaLocalArea = 2,  ///< Wi-Fi or cable
};

class Device {
public:
    virtual ~Device() = default;
    // One short vibration; quietly nothing where the device has no motor.
    virtual void Vibrate() = 0;
    virtual NetworkReachability internetReachability() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() const = 0;
};

}  // namespace engine
