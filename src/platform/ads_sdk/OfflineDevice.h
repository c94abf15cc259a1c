// A device without a network: everything else goes to the device it wraps.
// Installed for --ads=offline, so the game sees what a phone in flight mode
// would report.
#pragma once

#include <memory>

#include "platform/Device.h"

namespace engine::ads {

class OfflineDevice : public Device {
public:
    explicit OfflineDevice(std::unique_ptr<Device> inner) : inner_(std::move(inner)) {}
    void Vibrate() override { inner_->Vibrate(); }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    void SetClipboard(const std::string& text) override { inner_->SetClipboard(text); }
    std::string GetClipboard() const override { return inner_->GetClipboard(); }

private:
    std::unique_ptr<Device> inner_;
};

}  // namespace engine::ads
