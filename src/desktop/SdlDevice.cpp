// Clipboard and rumble through SDL.
#include "SdlDevice.h"

#include <SDL.h>

namespace desktop {

SdlDevice::~SdlDevice() {
    if (controller_) SDL_GameControllerClose(controller_);
}

void SdlDevice::Vibrate() {
    if (!looked_) {
        looked_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
                if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
    // No motor, or no controller: nothing to do, and nothing worth a message.
    if (controller_) SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, kRumbleMs);
}

void SdlDevice::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlDevice::GetClipboard() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out = text;
    SDL_free(text);
    return out;
}

}  // namespace desktop
