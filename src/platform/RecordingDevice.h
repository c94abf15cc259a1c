// The quiet device: no motor, a clipboard of its own, a reachability that
// tests set; it counts and keeps every call so tests can check them.
#pragma once

#include <vector>

#include "Device.h"

namespace engine {

class RecordingDevice : public Device {
public:
    int vibrations = 0;                                            ///< Vibrate calls so far
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;  ///< what internetReachability answers
    std::string clipboard;                                         ///< current clipboard text
    std::vector<std::string> clipboardWrites;                      ///< every SetClipboard text, in order

    void Vibrate() override { ++vibrations; }
    NetworkReachability internetReachability() const override { return reachability; }
    void SetClipboard(const std::string& text) override {
        clipboard = text;
        clipboardWrites.push_back(text);
    }
    std::string GetClipboard() const override { return clipboard; }
};

}  // namespace engine
