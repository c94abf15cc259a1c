// Clipboard through SDL.
#include "SdlDevice.h"

#include <SDL.h>

namespace desktop {

void SdlDevice::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlDevice::GetClipboard() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    // SDL allocates the returned text, so it is copied into a string before SDL_free releases it.
    std::string out = text;
    SDL_free(text);
    return out;
}

}  // namespace desktop
